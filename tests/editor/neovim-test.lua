-- Neovim set up by the README's recipe, with zentavo-line --lsp, as a player
-- uses it: three files of a folder opened (one GBK), their diagnostics, a
-- hover, a definition in another file, completion, a rename, a line typed at
-- the end of a file, a definition added that clears another file's finding,
-- a quick fix and a save. Every step waits with a limit of its own; what it
-- saw goes to $RESULT one fact per line, for recipe-test to compare.
local out = assert(io.open(vim.env.RESULT, "w"))
local function say(text) out:write(text .. "\n") out:flush() end
local folder = vim.env.FOLDER
local client
local function path(name) return folder .. "/" .. name end
local function buffer(name) return vim.fn.bufnr(path(name)) end
local function step_failed(what) say("timed out: " .. what) end
local function wait(what, ms, done)
  if not vim.wait(ms, done, 20) then step_failed(what) end
end

local function play()
for _, name in ipairs({ "c.qova", "b.qova", "a.qova" }) do vim.cmd("edit " .. path(name)) end
say("encoding " .. vim.bo[buffer("a.qova")].fileencoding)
wait("the server starts", 5000, function() return #vim.lsp.get_active_clients() > 0 end)
-- The servers the three buffers are attached to, started or not.
local attached = {}
for _, name in ipairs({ "a.qova", "b.qova", "c.qova" }) do
  for id in pairs(vim.lsp.buf_get_clients(buffer(name))) do attached[id] = true end
end
say("servers " .. #vim.tbl_keys(attached))
client = vim.lsp.get_active_clients()[1]

local function diagnostics_of(name, code)
  local found = {}
  for _, d in ipairs(vim.diagnostic.get(buffer(name))) do
    if code == nil or d.code == code then table.insert(found, d) end
  end
  return found
end
local function all() return #vim.diagnostic.get() end
wait("the first diagnostics", 10000, function() return all() >= tonumber(vim.env.EXPECTED) end)
local severities = { "error", "warning", "note", "note" }
for _, d in ipairs(vim.diagnostic.get()) do
  local name = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(d.bufnr), ":t")
  say(string.format("diagnostic %s:%d:%d: %s: %s", name, d.lnum + 1, d.col + 1, severities[d.severity], d.message))
end

local function uri(name) return vim.uri_from_fname(path(name)) end
local function at(name, line, character)
  return { textDocument = { uri = uri(name) }, position = { line = line, character = character } }
end
local function ask(method, params)
  local reply = client.request_sync(method, params, 5000, buffer("a.qova"))
  if reply == nil then step_failed(method) end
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
say("renamed b " .. vim.api.nvim_buf_get_lines(buffer("b.qova"), 0, 1, false)[1])

-- A line typed at the end of c.qova, key by key.
vim.cmd("buffer " .. buffer("c.qova"))
vim.api.nvim_feedkeys(vim.api.nvim_replace_termcodes("Gofule,2<Esc>", true, false, true), "xt", false)
local function on_line(name, line, code)
  for _, d in ipairs(diagnostics_of(name, code)) do
    if d.lnum == line then return true end
  end
  return false
end
wait("the typed line's diagnostics", 5000, function() return on_line("c.qova", 1, "unknown-keyword") end)
if on_line("c.qova", 1, "unknown-keyword") then say("typed c.qova:2:1: unknown-keyword") end

-- A tool material JADE added at the top of a.qova: b.qova's finding about it goes.
local before = #diagnostics_of("b.qova", "no-tool-material")
vim.cmd("buffer " .. buffer("a.qova"))
vim.api.nvim_feedkeys(vim.api.nvim_replace_termcodes("ggOtool material,JADE,2,500,7.0,3,10<Esc>", true, false, true), "xt", false)
wait("b.qova's diagnostics after a.qova changed", 5000,
     function() return #diagnostics_of("b.qova", "no-tool-material") == 0 end)
say(string.format("cross-file b.qova no-tool-material %d -> %d", before, #diagnostics_of("b.qova", "no-tool-material")))

-- The quick fix on b.qova's "fule".
local keyword = diagnostics_of("b.qova", "unknown-keyword")[1]
if keyword then
  local actions = ask("textDocument/codeAction", {
    textDocument = { uri = uri("b.qova") },
    range = { start = { line = keyword.lnum, character = keyword.col },
              ["end"] = { line = keyword.end_lnum, character = keyword.end_col } },
    context = { diagnostics = { keyword.user_data.lsp } },
  }) or {}
  if actions[1] and actions[1].edit then
    vim.lsp.util.apply_workspace_edit(actions[1].edit, client.offset_encoding)
  end
end
say("fixed b.qova:3 " .. vim.api.nvim_buf_get_lines(buffer("b.qova"), 2, 3, false)[1])

vim.cmd("buffer " .. buffer("a.qova"))
vim.cmd("write")
say("done")
client.stop()
end

-- Whatever goes wrong is said, and Neovim ends rather than waits.
local ok, problem = pcall(play)
if not ok then say("failed: " .. tostring(problem)) end
out:close()
vim.cmd("qall!")
