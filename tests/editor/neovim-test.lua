-- Neovim with zentavo-line --lsp, as a player's editor: a GBK file of a folder
-- of three opened, the server attached; its diagnostics, a hover, a definition
-- in another file, completion in a material field and a rename, written to
-- $RESULT one per line for the script that runs this to compare.
local out = assert(io.open(vim.env.RESULT, "w"))
local function say(text) out:write(text .. "\n") out:flush() end
local folder = vim.env.FOLDER

vim.opt.fileencodings = "ucs-bom,utf-8,gbk,latin1"
vim.cmd("edit " .. folder .. "/a.qova")
say("encoding " .. vim.bo.fileencoding)
local client_id = vim.lsp.start_client({ cmd = { vim.env.SERVER, "--lsp" }, root_dir = folder, name = "zentavo" })
vim.lsp.buf_attach_client(0, client_id)
local client = vim.lsp.get_client_by_id(client_id)

-- Every file's diagnostics, open or not.
local function all() return #vim.diagnostic.get() end
vim.wait(10000, function() return all() >= tonumber(vim.env.EXPECTED) end, 50)
local severities = { "error", "warning", "note", "note" }
for _, d in ipairs(vim.diagnostic.get()) do
  local name = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(d.bufnr), ":t")
  say(string.format("diagnostic %s:%d:%d: %s: %s", name, d.lnum + 1, d.col + 1, severities[d.severity], d.message))
end

local function uri(name) return vim.uri_from_fname(folder .. "/" .. name) end
local function at(name, line, character)
  return { textDocument = { uri = uri(name) }, position = { line = line, character = character } }
end
local function ask(method, params)
  local reply = client.request_sync(method, params, 5000, 0)
  return reply and reply.result
end

local hover = ask("textDocument/hover", at("a.qova", 1, 9))
say("hover " .. (hover and hover.contents.value:gsub("\n", " ") or "none"))
local definition = ask("textDocument/definition", at("b.qova", 0, 31)) or {}
for _, location in ipairs(definition) do
  say(string.format("definition %s:%d:%d", vim.fn.fnamemodify(vim.uri_to_fname(location.uri), ":t"),
                    location.range.start.line + 1, location.range.start.character + 1))
end
local completion = ask("textDocument/completion", at("b.qova", 0, 29)) or {}
for _, item in ipairs(completion.items or completion) do say("completion " .. item.label) end
local rename = ask("textDocument/rename", vim.tbl_extend("force", at("a.qova", 0, 15), { newName = "GEM" }))
if rename then vim.lsp.util.apply_workspace_edit(rename, client.offset_encoding) end
say("renamed a " .. vim.api.nvim_buf_get_lines(vim.fn.bufnr(folder .. "/a.qova"), 0, 1, false)[1])
say("renamed b " .. vim.api.nvim_buf_get_lines(vim.fn.bufnr(folder .. "/b.qova"), 0, 1, false)[1])
say("done")
out:close()
client.stop()
vim.cmd("qall!")
