"use strict";
// The page around definitions/ compiled to WebAssembly: every text of the
// catalogue, every line and every finding comes from there; this script only
// moves text between the module and the page.

const kRows = [[1, 2, 3, 4, 5, 6, 17, 18, 19], [7, 8, 9, 10, 11, 16, 21], [12, 13, 14, 15, 20, 22]];  // as the window places its buttons
const kWords = {
  zh: { copied: "代码已复制到粘贴板!!!", refused: "浏览器不允许写入粘贴板：请选中上面的代码，按 Ctrl+C 复制。",
        added: n => `已加到定义文件第 ${n} 行。`, putBack: n => `已放回第 ${n} 行。`,
        summary: (name, n, enc, e, w, notes) => `${name}：${n} 行，${enc}；${e} 个错误，${w} 个警告，${notes} 条提示`,
        cannotHold: (l, c, ch, cp) => `第 ${l} 行第 ${c} 个字符“${ch}”(U+${cp}) 在 GBK 里没有对应的编码：请改用 UTF-8，或者改掉这个字符。没有下载。`,
        notUtf16: "这个文件不是有效的 UTF-16，无法打开。", unsaved: "定义文件有没有下载的修改。", newFile: "新文件",
        grid: "合成公式预览", ingredients: "材料", language: "English" },
  en: { copied: "代码已复制到粘贴板!!! (copied to the clipboard)", refused: "The browser refused the clipboard: select the line above and press Ctrl+C.",
        added: n => `Added to the definition file as line ${n}.`, putBack: n => `Put back as line ${n}.`,
        summary: (name, n, enc, e, w, notes) => `${name}: ${n} line${n === 1 ? "" : "s"}, ${enc}; ${e} error${e === 1 ? "" : "s"}, ${w} warning${w === 1 ? "" : "s"}, ${notes} note${notes === 1 ? "" : "s"}`,
        cannotHold: (l, c, ch, cp) => `Line ${l}, character ${c}: "${ch}" (U+${cp}) has no form in GBK: choose UTF-8, or change that character. Nothing was downloaded.`,
        notUtf16: "This file is not valid UTF-16 and cannot be opened.", unsaved: "The definition file has changes that were not downloaded.", newFile: "new file",
        grid: "Crafting pattern", ingredients: "Ingredients", language: "中文" },
};
const kShownCharacters = 2000;

const $ = id => document.getElementById(id);
const encoder = new TextEncoder(), decoder = new TextDecoder();
let wasm, catalogue, kind = 0, selected = -1;
let language = localStorage.getItem("zentavo-language") === "en" ? "en" : "zh";
const file = { name: "", lines: [], findings: [], dirty: false };

// Calls an export with UTF-8 text in the module's memory; returns [its result, the result bytes].
function call(name, text, ...rest) {
  const bytes = typeof text === "string" ? encoder.encode(text) : text;
  const pointer = wasm.zt_alloc(bytes.length);
  new Uint8Array(wasm.memory.buffer, pointer, bytes.length).set(bytes);
  const status = wasm[name](pointer, bytes.length, ...rest);
  wasm.zt_free(pointer);
  return [status, new Uint8Array(wasm.memory.buffer, wasm.zt_result_ptr(), wasm.zt_result_len()).slice()];
}
const json = bytes => JSON.parse(decoder.decode(bytes));
const words = () => kWords[language];

async function start() {
  const binary = Uint8Array.from(atob(WASM_BASE64), c => c.charCodeAt(0));
  const quiet = () => 52;  // ENOSYS: the module writes to no file
  const { instance } = await WebAssembly.instantiate(binary, { wasi_snapshot_preview1: { fd_close: quiet, fd_seek: quiet, fd_write: quiet } });
  wasm = instance.exports;
  wasm._initialize();
  wasm.zt_catalogue();
  catalogue = json(new Uint8Array(wasm.memory.buffer, wasm.zt_result_ptr(), wasm.zt_result_len()));
  buildKinds();
  buildSlots();
  $("output-label").textContent = catalogue.outputLabel;
  $("generate").addEventListener("click", generate);
  $("put-back").addEventListener("click", putBack);
  $("open").addEventListener("click", () => $("open-input").click());
  $("open-input").addEventListener("change", openFile);
  $("download").addEventListener("click", download);
  $("move-up").addEventListener("click", () => move(-1));
  $("move-down").addEventListener("click", () => move(1));
  $("delete").addEventListener("click", removeLine);
  $("lines").addEventListener("keydown", linesKey);
  $("language").addEventListener("click", () => { language = language === "zh" ? "en" : "zh"; localStorage.setItem("zentavo-language", language); showLanguage(); recheck(); });
  window.addEventListener("beforeunload", event => { if (file.dirty) { event.preventDefault(); event.returnValue = words().unsaved; } });
  showEncodings();
  showForm();
  showLanguage();
  showFile();
  document.body.dataset.ready = String(Math.round(performance.now()));  // when the page became usable
}

// The encodings a file may be saved in, named by the module in the page's language.
function showEncodings() {
  const chosen = $("encoding").value;
  wasm.zt_encodings(language === "zh" ? 1 : 0);
  const encodings = json(new Uint8Array(wasm.memory.buffer, wasm.zt_result_ptr(), wasm.zt_result_len()));
  $("encoding").textContent = "";
  for (const encoding of encodings) $("encoding").add(new Option(encoding.name, encoding.key));
  $("encoding").value = chosen;
}

// The form the module will save the working file in, shown so that it can be changed.
function showForm() {
  wasm.zt_form();
  const form = json(new Uint8Array(wasm.memory.buffer, wasm.zt_result_ptr(), wasm.zt_result_len()));
  $("encoding").value = form.encoding;
  $("line-ends").value = form.lineEnds;
}

function showLanguage() {
  document.documentElement.lang = language === "zh" ? "zh-CN" : "en";
  for (const element of document.querySelectorAll("[data-zh]")) element.textContent = element.dataset[language];
  $("language").textContent = words().language;
  if (wasm) showEncodings();
  showFileSummary();
}

function buildKinds() {
  for (const row of kRows) {
    const div = document.createElement("div");
    div.className = "kind-row";
    for (const number of row) {
      const spec = catalogue.kinds[number - 1];
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = spec.caption;
      button.setAttribute("aria-pressed", "false");
      button.dataset.kind = number;
      button.addEventListener("click", () => chooseKind(number));
      div.appendChild(button);
    }
    $("kinds").appendChild(div);
  }
}

function buildSlots() {
  for (let slot = 1; slot <= 10; ++slot) {
    const label = document.createElement("label"), input = document.createElement("input");
    label.id = `label-${slot}`;
    label.htmlFor = input.id = `slot-${slot}`;
    label.textContent = slot === 10 ? catalogue.remarkLabel : catalogue.unusedLabel;
    input.setAttribute("aria-label", label.textContent);
    input.autocomplete = "off";
    input.spellcheck = false;
    input.addEventListener("input", showPreview);
    input.addEventListener("keydown", event => { if (event.key === "Enter" && kind) generate(); });
    $("slots").append(label, input);
  }
}

function chooseKind(number) {
  kind = number;
  const spec = catalogue.kinds[number - 1];
  for (const button of document.querySelectorAll("#kinds button")) button.setAttribute("aria-pressed", String(Number(button.dataset.kind) === number));
  for (let slot = 1; slot <= 10; ++slot) {
    const text = spec.labels[slot - 1];
    $(`label-${slot}`).textContent = text;
    $(`slot-${slot}`).setAttribute("aria-label", text);
    $(`label-${slot}`).classList.toggle("unused", slot > spec.slotCount && slot < 10);
  }
  $("help").textContent = spec.help;
  $("generate").disabled = false;
  $("put-back").disabled = selected < 0;
  showPreview();
}

function values() {
  const all = [];
  for (let slot = 1; slot <= 10; ++slot) all.push($(`slot-${slot}`).value);
  return all.join("\0");
}

function compose() {
  const [ok, line] = call("zt_compose", values(), kind);
  return ok ? decoder.decode(line) : null;
}

// Runs when 生成代码 is pressed (or Enter in a box): the line is shown, copied and added to the file.
async function generate() {
  if (!kind) return;
  const line = compose();
  $("output").value = line;
  file.lines.push(line);
  file.dirty = true;
  selected = file.lines.length - 1;
  const copied = copy(line, words().added(file.lines.length));
  // The file is checked again in a task of its own, so that the page answers in between.
  setTimeout(recheck, 0);
  await copied;
}

async function copy(line, more) {
  const status = $("status");
  try {
    await navigator.clipboard.writeText(line);
    status.className = "";
    status.textContent = `${words().copied} ${more}`;
  } catch (refusal) {
    status.className = "refused";
    status.textContent = `${words().refused} ${more}`;
    $("output").select();
  }
}

// Runs when 放回所选行 is pressed: the boxes' line replaces the chosen line.
function putBack() {
  if (!kind || selected < 0) return;
  const line = compose();
  $("output").value = line;
  file.lines[selected] = line;
  file.dirty = true;
  recheck();
  $("status").className = "";
  $("status").textContent = words().putBack(selected + 1);
}

function showPreview() {
  const preview = $("preview");
  preview.textContent = "";
  if (kind === 13) {
    const [, bytes] = call("zt_pattern", `${$("slot-1").value}\0${$("slot-2").value}`);
    const table = document.createElement("table");
    table.setAttribute("aria-label", words().grid);
    for (const row of json(bytes).grid) {
      const tr = table.insertRow();
      for (const cell of row) tr.insertCell().textContent = cell;
    }
    preview.appendChild(table);
  } else if (kind === 14 && $("slot-1").value) {
    const list = document.createElement("ul");
    list.setAttribute("aria-label", words().ingredients);
    for (const id of $("slot-1").value.split("-")) list.appendChild(document.createElement("li")).textContent = id;
    preview.appendChild(list);
  }
}

// Runs when a file is chosen under 打开文件: it becomes the working file.
async function openFile(event) {
  const chosen = event.target.files[0];
  if (!chosen) return;
  const [ok, bytes] = call("zt_open", new Uint8Array(await chosen.arrayBuffer()), language === "zh" ? 1 : 0);
  event.target.value = "";
  const opened = json(bytes);
  if (!ok) {
    $("file-summary").textContent = words().notUtf16;
    return;
  }
  file.name = chosen.name;
  file.lines = opened.lines.map(line => line.text);
  file.findings = opened.lines.map(line => line.findings);
  file.dirty = false;
  showForm();
  selected = -1;
  showFile();
}

// The working file's findings, checked again after a change.
function recheck() {
  if (!wasm) return;
  if (file.lines.length) {
    const [, bytes] = call("zt_check", file.lines.join("\n"), language === "zh" ? 1 : 0);
    file.findings = json(bytes).lines.map(line => line.findings);
  } else {
    file.findings = [];
  }
  showFile();
}

function showFile() {
  const list = $("lines");
  list.textContent = "";
  file.lines.forEach((text, index) => {
    const item = document.createElement("li");
    item.id = `line-${index + 1}`;
    item.setAttribute("role", "option");
    item.setAttribute("aria-selected", String(index === selected));
    item.dataset.number = index + 1;
    const number = item.appendChild(document.createElement("span"));
    number.className = "number";
    number.textContent = index + 1;
    const body = item.appendChild(document.createElement("span"));
    body.className = "text";
    // A very long line is shown in part: laying out a megabyte would hold the page up.
    body.textContent = text.length > kShownCharacters ? `${text.slice(0, kShownCharacters)} … (+${text.length - kShownCharacters})` : text;
    for (const finding of file.findings[index] || []) {
      const note = item.appendChild(document.createElement("span"));
      note.className = `finding ${finding.severity}`;
      note.textContent = `${index + 1}:${finding.column}: ${finding.severity}: ${finding.text}`;
    }
    item.addEventListener("click", () => select(index, true));
    list.appendChild(item);
  });
  if (selected >= 0) list.setAttribute("aria-activedescendant", `line-${selected + 1}`);
  for (const id of ["move-up", "move-down", "delete"]) $(id).disabled = selected < 0;
  $("put-back").disabled = selected < 0 || !kind;
  showFileSummary();
}

function showFileSummary() {
  const all = file.findings.flat();
  const count = severity => all.filter(f => f.severity === severity).length;
  const encoding = $("encoding").selectedOptions[0];
  $("file-summary").textContent = words().summary(file.name || words().newFile, file.lines.length,
      encoding ? encoding.textContent : "", count("error"), count("warning"), count("note"));
}

// Chooses a line; when asked, its kind and values go into the boxes to be changed.
function select(index, load) {
  selected = index;
  if (load) {
    const [, bytes] = call("zt_parse", file.lines[index]);
    const parsed = json(bytes);
    if (parsed.kind) {
      chooseKind(parsed.kind);
      for (let slot = 1; slot <= 9; ++slot) $(`slot-${slot}`).value = parsed.values[slot - 1] || "";
      $("output").value = file.lines[index];
      showPreview();
    }
  }
  showFile();
}

function move(step) {
  const to = selected + step;
  if (selected < 0 || to < 0 || to >= file.lines.length) return;
  [file.lines[selected], file.lines[to]] = [file.lines[to], file.lines[selected]];
  selected = to;
  file.dirty = true;
  recheck();
}

function removeLine() {
  if (selected < 0) return;
  file.lines.splice(selected, 1);
  selected = Math.min(selected, file.lines.length - 1);
  file.dirty = true;
  recheck();
}

// The list of lines from the keyboard: arrows choose, Enter loads, Delete removes, Alt+arrows move.
function linesKey(event) {
  if (!file.lines.length) return;
  if (event.key === "ArrowDown" || event.key === "ArrowUp") {
    const step = event.key === "ArrowDown" ? 1 : -1;
    if (event.altKey) move(step);
    else select(Math.max(0, Math.min(file.lines.length - 1, (selected < 0 ? -step : selected) + step)), false);
  } else if (event.key === "Enter" && selected >= 0) {
    select(selected, true);
  } else if (event.key === "Delete" && selected >= 0) {
    removeLine();
  } else {
    return;
  }
  event.preventDefault();
}

// Runs when 下载 is pressed: the working file in the chosen encoding and line ends, or the character that it cannot hold.
function download() {
  const [ok, bytes] = call("zt_save", `${$("encoding").value}\0${$("line-ends").value}\0${file.lines.join("\n")}`);
  if (!ok) {
    const bad = json(bytes);
    $("status").className = "refused";
    $("status").textContent = words().cannotHold(bad.line, bad.column, bad.character, bad.codePoint);
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = file.name || "definitions.qova";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  file.dirty = false;
}

start();
