"use strict";
// The page around definitions/ compiled to WebAssembly: every text of the
// catalogue, every line and every finding comes from there; this script only
// moves text between the module and the page.

const kWords = {
  zh: { tooOld: "这个浏览器太旧，用不了本页：请用新版的 Chrome、Edge 或 Firefox 打开。", copied: "代码已复制到粘贴板!!!", refused: "浏览器不允许写入粘贴板：请选中上面的代码，按 Ctrl+C 复制。",
        added: n => `已加到定义文件第 ${n} 行。`, putBack: n => `已放回第 ${n} 行。`,
        cannotHold: (l, c, ch, cp, enc) => `第 ${l} 行第 ${c} 个字符“${ch}”(U+${cp}) 在 ${enc} 里没有对应的编码：请改用别的编码，或者改掉这个字符。没有下载。`,
        notUtf16: "这个文件不是有效的 UTF-16，无法打开。", notText: "这不是文本文件，没有打开。", unsaved: "定义文件有没有下载的修改。", newFile: "新文件",
        replaceUnsaved: "定义文件有没有下载的修改。打开另一个文件会换掉它（之后可以撤销）。继续吗？",
        cannotStore: (ch, cp) => `字符“${ch}”(U+${cp}) 在这个文件的编码里没有对应的编码：请换掉这个字符，或者改用别的编码。`,
        notTextByte: (l, b) => `第 ${l} 行的字节 0x${b} 不是文本，无法换成所选的编码：请先修改这一行。没有下载。`,
        raw: "这一行无法按项目读取：请直接修改这一行的文字，再点“放回所选行”（或者按回车）。",
        grid: "合成公式预览", ingredients: "材料", language: "English",
        draft: n => `第 ${n} 行改过了，还没有放回。按“确定”先把改过的放回第 ${n} 行（可以撤销）；按“取消”留在这一行继续改。`,
        newDraft: "框里新填的一行还没有生成。按“确定”先把它加到文件末尾（可以撤销）；按“取消”留下继续填。",
        addCopy: n => `框里是第 ${n} 行，没有改过。再加一行一样的吗？（会是重复的定义）`,
        draftMark: "改过，未放回", discarded: n => `已放弃对第 ${n} 行的修改。`, emptied: "换了项目：填写的参数已清空。",
        opened: (name, n) => `已打开 ${name}：${counted(n, "lines")}。`,
        downloaded: name => `已下载 ${name}：把它放进 .minecraft/qova 文件夹（换掉原来的文件），游戏下次启动时就会读取。`,
        downloadedZip: name => `已下载 ${name}：把里面的文件解压到 .minecraft/qova 文件夹（换掉原来的文件），游戏下次启动时就会读取。`,
        notFound: text => `没有找到“${text}”。`, noMoreFindings: "没有问题了。", noFindings: "这个文件没有问题。",
        withFindings: "这一行有问题（见下面）：", lookupNone: text => `游戏里没有“${text}”这个方块或物品。`,
        lookupNoBox: "先点一下要填 ID 的框，再点查到的 ID。", lookupPut: (id, label) => `已把 ${id} 填进“${label}”。`,
        split: n => `已在单独的回车处分开 ${counted(n, "lines")}（可以撤销）。`,
        deleted: n => `已删除第 ${n} 行（可以撤销）。`, moved: (from, to) => `已把第 ${from} 行移到第 ${to} 行。`,
        undone: "已撤销。", redone: "已重做。", nothingToUndo: "没有可以撤销的修改。", nothingToRedo: "没有可以重做的修改。",
        crNote: n => `有 ${counted(n, "lines")}里有单独的回车：游戏会把它们读成一行。`, crLineEnds: "单独的回车不能当换行：游戏会把整个文件读成一行。",
        noQova: "这个文件夹里没有 .qova 文件。", folderOpened: (n, name) => `已打开文件夹 ${name}：${n} 个定义文件。`,
        colon: "：",
        allIn: name => `全部存为 ${name}`, allChanged: name => `文件夹里的文件都改为 ${name} 了（每个文件可以分别撤销）：下载或保存后生效。`,
        notAllIn: (path, name) => `${path} 里有 ${name} 存不下的字符，所以一个文件也没有改：`,
        nothingChanged: "没有改过的文件：什么也没有写。", changedMark: "（改过）",
        notRead: (name, note) => `${name}：${note}`,
        folderUnreadable: (name, why) => `无法读取文件夹 ${name}：${why}。`,
        reopen: name => `重新打开 ${name}`, notAllowed: "浏览器没有允许打开这个文件夹。", gone: "文件已经不在了",
        writeFailed: (name, why) => `没有写入 ${name}：${why}。这个文件和网页里的内容都没有变。`, savedInPlace: n => `已保存 ${counted(n, "files")}到文件夹。`,
        notAPicture: "这个贴图文件不是能显示的图片。", noPicture: "游戏找不到这个贴图（见这一行的问题）。" },
  en: { tooOld: "This browser is too old for this page: open it in a current Chrome, Edge or Firefox.", copied: "Copied to the clipboard.", refused: "The browser refused the clipboard: select the line above and press Ctrl+C.",
        added: n => `Added to the definition file as line ${n}.`, putBack: n => `Put back as line ${n}.`,
        cannotHold: (l, c, ch, cp, enc) => `Line ${l}, character ${c}: "${ch}" (U+${cp}) has no form in ${enc}: choose another encoding, or change that character. Nothing was downloaded.`,
        notUtf16: "This file is not valid UTF-16 and cannot be opened.", notText: "This is not a text file: nothing was opened.", unsaved: "The definition file has changes that were not downloaded.", newFile: "new file",
        replaceUnsaved: "The definition file has changes that were not downloaded. Opening another file replaces it (you can undo that). Go on?",
        cannotStore: (ch, cp) => `"${ch}" (U+${cp}) has no form in this file's encoding: change that character, or choose another encoding.`,
        notTextByte: (l, b) => `Byte 0x${b} of line ${l} is no text and cannot be written in the chosen encoding: change that line first. Nothing was downloaded.`,
        raw: "This line does not read as a kind's line: edit its text as it is, then press Put back (or Enter).",
        grid: "Crafting pattern", ingredients: "Ingredients", language: "中文",
        draft: n => `Line ${n} was changed and not put back. OK puts the change back in line ${n} first (you can undo that); Cancel stays on it.`,
        newDraft: "The line typed in the boxes was not generated. OK adds it at the end of the file first (you can undo that); Cancel stays to go on typing.",
        addCopy: n => `The boxes hold line ${n}, unchanged. Add the same line again? (It would be a second definition.)`,
        draftMark: "changed, not put back", discarded: n => `The changes to line ${n} were discarded.`, emptied: "Another kind: the values typed were emptied.",
        opened: (name, n) => `Opened ${name}: ${counted(n, "lines")}.`,
        downloaded: name => `Downloaded ${name}: put it in the .minecraft/qova folder (in place of the file there), and the game reads it when it next starts.`,
        downloadedZip: name => `Downloaded ${name}: unzip its files into the .minecraft/qova folder (in place of the files there), and the game reads them when it next starts.`,
        notFound: text => `"${text}" was not found.`, noMoreFindings: "No more findings.", noFindings: "This file has no findings.",
        withFindings: "This line has findings (below):", lookupNone: text => `The game has no block or item "${text}".`,
        lookupNoBox: "Click the box the ID goes in first, then the ID.", lookupPut: (id, label) => `Put ${id} in "${label}".`,
        split: n => `Split ${counted(n, "lines")} at their carriage returns alone (you can undo that).`,
        deleted: n => `Deleted line ${n} (you can undo that).`, moved: (from, to) => `Moved line ${from} to line ${to}.`,
        undone: "Undone.", redone: "Done again.", nothingToUndo: "Nothing to undo.", nothingToRedo: "Nothing to do again.",
        crNote: n => `${counted(n, "lines")} hold carriage returns alone: the game reads each as one line.`, crLineEnds: "Carriage returns alone are no line ends: the game would read the whole file as one line.",
        noQova: "This folder holds no .qova file.", folderOpened: (n, name) => `Opened the folder ${name}: ${n} definition files.`,
        colon: ": ",
        allIn: name => `Save all in ${name}`, allChanged: name => `Every file of the folder is in ${name} now (each undoes on its own): download or save to keep it.`,
        notAllIn: (path, name) => `${path} holds what ${name} cannot, so no file was changed: `,
        nothingChanged: "No file was changed: nothing was written.", changedMark: " (changed)",
        notRead: (name, note) => `${name}: ${note}`,
        folderUnreadable: (name, why) => `The folder ${name} cannot be read: ${why}.`,
        reopen: name => `Open ${name} again`, notAllowed: "The browser did not allow that folder.", gone: "the file is no longer there",
        writeFailed: (name, why) => `${name} was not written: ${why}. That file and the page's copy are as they were.`, savedInPlace: n => `Saved ${counted(n, "files")} in the folder.`,
        notAPicture: "This texture file is no picture that can be shown.", noPicture: "The game finds no such texture (see the line's findings)." },
};
const kOverscan = 30;  // rows drawn beyond the view on each side

// The list's rows grow to hold a wrapped line and its findings: each row's height as last drawn, estimated
// (the row's least height) until then, summed in a Fenwick tree so that a row's place and the row at a
// scroll position are found in log time at a hundred thousand lines.
const rowHeights = {
  // generation: counts the times the heights were estimated anew or the width changed, so that a row kept
  // knows to be measured again.
  count: 0, tree: new Float64Array(1), own: new Float64Array(0), generation: 0,
  // Every row at the estimate, for a list of count rows.
  reset(count, estimate) {
    this.count = count;
    ++this.generation;
    this.own = new Float64Array(count).fill(estimate);
    this.tree = new Float64Array(count + 1);
    for (let k = 1; k <= count; ++k) {
      this.tree[k] += estimate;
      const parent = k + (k & -k);
      if (parent <= count) this.tree[parent] += this.tree[k];
    }
  },
  set(place, height) {
    const change = height - this.own[place];
    if (!change) return false;
    this.own[place] = height;
    for (let k = place + 1; k <= this.count; k += k & -k) this.tree[k] += change;
    return true;
  },
  // The top of a row: the heights of those before it.
  top(place) {
    let sum = 0;
    for (let k = Math.min(place, this.count); k > 0; k -= k & -k) sum += this.tree[k];
    return sum;
  },
  total() { return this.top(this.count); },
  // The row at a distance from the top: the last whose top is at or above it.
  at(offset) {
    let place = 0, left = offset;
    for (let step = 1 << Math.floor(Math.log2(Math.max(1, this.count))); step > 0; step >>= 1)
      if (place + step <= this.count && this.tree[place + step] <= left) {
        place += step;
        left -= this.tree[place];
      }
    return Math.min(place, Math.max(0, this.count - 1));
  },
};

const $ = id => document.getElementById(id);
const encoder = new TextEncoder(), decoder = new TextDecoder();
let wasm, catalogue, kind = 0, selected = -1, rawLine = false, lastBox = null;
// The line whose values are in the boxes (or whose text is in the raw box), as it was loaded: a change
// to them is a draft, which is never dropped without asking. A line picked from the list (not one just
// generated) is what the main button puts back.
let loaded = null;  // { index, snapshot, picked }
// The boxes not typed in since their kind was chosen: an empty one is no finding until it is typed in or the
// line is generated (a kind just chosen shows no red).
const untouched = new Set();
// The list's scroll position, visible height and width, row height, and the width its rows were drawn at.
const view = { top: 0, height: 600, width: 0, row: 46, drawnWidth: 0 };
let language = localStorage.getItem("zentavo-language") === "en" ? "en" : "zh";
// What the module last said of the working file, which it holds.
const file = { name: "", summary: { lines: 0, errors: 0, warnings: 0, notes: 0, canUndo: false, canRedo: false, changed: false } };

// Calls an export with UTF-8 text in the module's memory; returns [its result, the result bytes].
function call(name, text, ...rest) {
  const bytes = typeof text === "string" ? encoder.encode(text) : text;
  const pointer = wasm.zt_alloc(bytes.length);
  new Uint8Array(wasm.memory.buffer, pointer, bytes.length).set(bytes);
  const status = wasm[name](pointer, bytes.length, ...rest);
  wasm.zt_free(pointer);
  return [status, result()];
}
// Calls an export with numbers only; returns its result bytes.
function ask(name, ...numbers) {
  wasm[name](...numbers);
  return result();
}
// The bytes the module's last call left.
const result = () => new Uint8Array(wasm.memory.buffer, wasm.zt_result_ptr(), wasm.zt_result_len()).slice();
const json = bytes => JSON.parse(decoder.decode(bytes));
const words = () => kWords[language];
// A count with its noun, in the core's words and the page's language: "1 line", "2 lines", "2 行".
const counted = (count, what) =>
  json(ask("zt_counted", count, ["lines", "files", "errors", "warnings", "notes"].indexOf(what), language === "zh" ? 1 : 0));

async function start() {
  // The module comes gzipped: a browser that cannot unzip it (before 2023) is told, not left blank.
  if (!window.DecompressionStream || !window.WebAssembly) return say(words().tooOld, "refused");
  // Decoded at once where the browser can (a tenth of the time), else through atob; unzipped as it is compiled.
  const packed = Uint8Array.fromBase64 ? Uint8Array.fromBase64(WASM_GZIP_BASE64) : Uint8Array.from(atob(WASM_GZIP_BASE64), c => c.charCodeAt(0));
  const module = new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip")),
                              { headers: { "Content-Type": "application/wasm" } });
  const quiet = () => 52;  // ENOSYS: the module writes to no file
  const imports = { wasi_snapshot_preview1: { fd_close: quiet, fd_seek: quiet, fd_write: quiet } };
  const { instance } = WebAssembly.instantiateStreaming ? await WebAssembly.instantiateStreaming(module, imports)
                                                        : await WebAssembly.instantiate(await module.arrayBuffer(), imports);
  wasm = instance.exports;
  wasm._initialize();
  catalogue = json(ask("zt_catalogue"));
  buildKinds();
  buildSlots();
  showKinds();
  $("generate").addEventListener("click", generate);
  $("put-back").addEventListener("click", putBack);
  $("discard").addEventListener("click", discard);
  $("split-cr").addEventListener("click", splitCarriageReturns);
  for (const button of $("one-encoding").querySelectorAll("button"))
    button.addEventListener("click", () => changeEveryEncoding(button.dataset.encoding));
  $("raw").addEventListener("input", showTyped);
  $("raw").addEventListener("keydown", event => { if (event.key === "Enter") { event.preventDefault(); putBack(); } });
  $("open").addEventListener("click", () => $("open-input").click());
  $("new").addEventListener("click", newFile);
  $("next-finding").addEventListener("click", () => nextFinding(true));
  $("previous-finding").addEventListener("click", () => nextFinding(false));
  document.addEventListener("keydown", event => {
    if (event.key === "F8") { event.preventDefault(); nextFinding(!event.shiftKey); }
  });
  $("find").addEventListener("keydown", event => { if (event.key === "Enter") { event.preventDefault(); find(!event.shiftKey); } });
  $("lookup").addEventListener("input", lookUp);
  $("filter").addEventListener("input", filter);
  $("findings-only").addEventListener("change", filter);
  // The box that last had focus, which a looked-up ID fills.
  $("slots").addEventListener("focusin", event => { if (event.target.tagName === "INPUT") lastBox = event.target; });
  // A file dropped anywhere on the page opens as 打开文件 opens it; the browser never opens it in the page's place.
  document.addEventListener("dragover", event => event.preventDefault());
  document.addEventListener("drop", event => {
    event.preventDefault();
    // A folder dropped opens as one chosen under 打开文件夹; a file, as under 打开文件.
    const entry = event.dataTransfer?.items?.[0]?.webkitGetAsEntry?.();
    if (entry?.isDirectory) return void droppedFolder(entry).then(entries => openFolder(filesSource(entries)));
    const dropped = event.dataTransfer?.files?.[0];
    if (dropped) openChosen(dropped);
  });
  $("open-input").addEventListener("change", openFile);
  $("open-folder").addEventListener("click", chooseFolder);
  $("save-folder").addEventListener("click", saveInPlace);
  $("reopen-folder").addEventListener("click", reopenFolder);
  offerLastFolder();
  $("open-folder-input").addEventListener("change", event => {
    const chosen = [...event.target.files];
    event.target.value = "";
    if (chosen.length) openFolder(filesSource(chosen.map(entry => [entry.webkitRelativePath || entry.name, entry])));
  });
  $("download").addEventListener("click", download);
  $("move-up").addEventListener("click", () => move(-1));
  $("move-down").addEventListener("click", () => move(1));
  $("delete").addEventListener("click", removeLine);
  $("undo").addEventListener("click", () => undoOrRedo(false));
  $("redo").addEventListener("click", () => undoOrRedo(true));
  $("lines").addEventListener("keydown", linesKey);
  $("encoding").addEventListener("change", changeForm);
  $("line-ends").addEventListener("change", changeForm);
  // The list's place and size are read when they change, never while drawing: reading them then would lay
  // the whole page out at once (a megabyte line in the output box takes a while).
  view.row = parseFloat(getComputedStyle($("lines")).getPropertyValue("--row")) || 46;
  $("lines").addEventListener("scroll", () => { view.top = $("lines").scrollTop; requestAnimationFrame(showRows); });
  new ResizeObserver(entries => {
    view.height = entries[0].contentRect.height;
    view.width = entries[0].contentRect.width;
    showRows();
  }).observe($("lines"));
  document.addEventListener("keydown", undoKey);
  $("language").addEventListener("click", () => { language = language === "zh" ? "en" : "zh"; localStorage.setItem("zentavo-language", language); showLanguage(); refresh(); });
  window.addEventListener("beforeunload", event => {
    if (anyChanged() || edited()) { event.preventDefault(); event.returnValue = words().unsaved; }
  });
  showEncodings();
  showForm();
  showLanguage();
  refresh();
  document.body.dataset.ready = String(Math.round(performance.now()));  // when the page became usable
}

// The encodings a file may be saved in, named by the module in the page's language.
function showEncodings() {
  const chosen = $("encoding").value;
  const encodings = json(ask("zt_encodings", language === "zh" ? 1 : 0));
  $("encoding").textContent = "";
  for (const encoding of encodings) $("encoding").add(new Option(encoding.name, encoding.key));
  $("encoding").value = chosen;
}

// The form the module will save the working file in, shown so that it can be changed.
function showForm() {
  showEncodings();  // UTF-16 is offered only for a file that is in it
  const form = json(ask("zt_form"));
  $("encoding").value = form.choice;
  $("line-ends").value = form.lineEnds;
}

function showLanguage() {
  document.documentElement.lang = language === "zh" ? "zh-CN" : "en";
  // A button's words are its name too; other controls' names change with the language.
  for (const element of document.querySelectorAll("[data-zh]")) {
    const text = element.dataset[language];
    element.textContent = element.tagName === "BUTTON" ? text.replace(/ \((Shift\+)?F8\)$/, "") : text;
    if (element.hasAttribute("aria-label")) element.setAttribute("aria-label", text);
  }
  for (const element of document.querySelectorAll("[data-aria-zh]"))
    element.setAttribute("aria-label", language === "zh" ? element.dataset.ariaZh : element.dataset.ariaEn);
  if (catalogue) showKinds();
  $("language").textContent = words().language;
  if (wasm) showEncodings();
  showFileSummary();
}

// The kind buttons stand in the page as built, in the rows of the window's template, each named by its
// button's identifier there; here each learns its kind. The kinds are one stop of the Tab key: a labelled
// toolbar whose arrow keys (and Home, End) go from kind to kind, the chosen one (else the first) being the
// one Tab reaches.
function buildKinds() {
  const group = $("kind-buttons");
  for (const button of group.querySelectorAll("button")) {
    const number = catalogue.kinds.find(kind => kind.buttonId === Number(button.dataset.button)).kind;
    button.dataset.kind = number;
    button.addEventListener("click", () => chooseKind(number, "click"));
  }
  group.addEventListener("keydown", event => {
    const buttons = [...group.querySelectorAll("button")];
    const at = buttons.indexOf(document.activeElement);
    const to = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0, End: buttons.length - 1 }[event.key];
    if (at < 0 || to === undefined) return;
    event.preventDefault();
    roveTo(buttons[(to + buttons.length) % buttons.length]).focus();
  });
}

// The one kind button Tab reaches.
function roveTo(button) {
  for (const other of document.querySelectorAll("#kinds button")) other.tabIndex = other === button ? 0 : -1;
  return button;
}

function buildSlots() {
  for (let slot = 1; slot <= catalogue.slots; ++slot) {
    const label = document.createElement("label"), input = document.createElement("input");
    label.id = `label-${slot}`;
    label.htmlFor = input.id = `slot-${slot}`;
    label.textContent = slot === catalogue.slots ? catalogue.remarkLabel : catalogue.unusedLabel;
    input.setAttribute("aria-label", label.textContent);
    input.autocomplete = "off";
    input.disabled = slot <= catalogue.parameterSlots;  // until a kind is chosen, no box but the remark has a meaning
    label.classList.toggle("unused", input.disabled);
    input.spellcheck = false;
    input.addEventListener("input", () => { typedIn = true; untouched.delete(slot); showPreview(); showTyped(); });
    input.addEventListener("keydown", event => { if (event.key === "Enter" && kind) generate(); });
    $("slots").append(label, input);
  }
}

// The kinds' and the boxes' words in the page's language: in English each kind's name with the
// window's Chinese caption beside it, which players share in screenshots and lines.
function showKinds() {
  for (const button of document.querySelectorAll("#kinds button")) {
    const spec = catalogue.kinds[Number(button.dataset.kind) - 1];
    button.textContent = language === "en" ? `${spec.english.name} ${spec.caption}` : spec.caption;
  }
  $("output-label").textContent = language === "en" ? catalogue.english.outputLabel : catalogue.outputLabel;
  if (kind) return chooseKind(kind, "language");
  for (let slot = 1; slot <= catalogue.slots; ++slot) {
    const text = slot === catalogue.slots ? (language === "en" ? catalogue.english.remarkLabel : catalogue.remarkLabel)
                                         : (language === "en" ? catalogue.english.unusedLabel : catalogue.unusedLabel);
    $(`label-${slot}`).textContent = text;
    $(`slot-${slot}`).setAttribute("aria-label", text);
  }
}

// A kind chosen: by its button ("click"), which empties every box, the remark and the output as the
// window does (a draft is asked about first); for another language ("language") or a line loaded ("load"),
// the boxes keep what they hold.
function chooseKind(number, how) {
  if (how === "click" && !askDraft()) return false;
  if (how === "click") lastBox = null;  // the boxes are emptied, and each means another value now
  kind = number;
  const spec = catalogue.kinds[number - 1];
  for (const button of document.querySelectorAll("#kinds button")) {
    button.setAttribute("aria-pressed", String(Number(button.dataset.kind) === number));
    if (Number(button.dataset.kind) === number) roveTo(button);
  }
  const labels = language === "en" ? spec.english.labels : spec.labels;
  for (let slot = 1; slot <= catalogue.slots; ++slot) {
    const text = labels[slot - 1];
    $(`label-${slot}`).textContent = text;
    $(`slot-${slot}`).setAttribute("aria-label", text);
    const unused = slot > spec.slotCount && slot <= catalogue.parameterSlots;
    $(`label-${slot}`).classList.toggle("unused", unused);
    // A box the kind does not use takes nothing, and keeps no value of the kind before.
    $(`slot-${slot}`).disabled = unused;
    if (unused) $(`slot-${slot}`).value = "";
  }
  $("help").textContent = language === "en" ? spec.english.help : spec.help;
  $("generate").disabled = false;
  $("put-back").disabled = selected < 0;
  if (how === "click") {
    let typed = false;
    for (let slot = 1; slot <= catalogue.slots; ++slot) {
      typed = typed || $(`slot-${slot}`).value !== "";
      $(`slot-${slot}`).value = "";
    }
    $("output").value = "";
    closeRaw();
    loaded = null;
    say(typed ? words().emptied : "");
    for (let slot = 1; slot <= spec.slotCount; ++slot) untouched.add(slot);
    typedIn = false;
  }
  showPreview();
  showTyped();
  return true;
}

// Whether any file holds changes not downloaded or saved: the working file, or any file of the folder.
function anyChanged() {
  if (!folder) return file.summary.changed;
  return folderCounts().files.some(entry => entry.changed);
}

// A status: what the last action did ("" done, "warned" done with findings, "refused" not done).
function say(text, how = "") {
  $("status").className = how;
  $("status").textContent = text;
}

// What the boxes (or the raw box) hold now, and whether it differs from the line as loaded.
const current = () => rawLine ? $("raw").value : values();
const edited = () => loaded !== null && current() !== loaded.snapshot;
// A new line typed in the boxes and not generated: a draft too. What a line left in them (one deleted, say)
// is none: only what was typed since they last held a line, or a kind was chosen.
let typedIn = false;
const typedNew = () => loaded === null && typedIn && !rawLine && kind > 0 &&
  [...Array(catalogue.parameterSlots).keys()].some(k => $(`slot-${k + 1}`).value !== "");

// A draft about to be replaced: the player chooses to put it back first (an edit that undoes) or to stay.
function askDraft() {
  if (typedNew()) {
    if (!confirm(words().newDraft)) return false;
    return addLine() !== null;
  }
  if (!edited()) return true;
  if (!confirm(words().draft(loaded.index + 1))) return false;
  return putBack();
}

// Runs when 放弃修改 is pressed: the loaded line's values come back into the boxes.
function discard() {
  if (!loaded) return;
  const index = loaded.index;
  loaded = null;
  select(index, true, false);
  say(words().discarded(index + 1));
}

// The findings of the line the boxes make, checked as it would stand in the file (in place of the loaded
// line, else after the last), under the boxes; each box at fault marked, its findings as its description.
function showTyped() {
  const list = $("typed-findings");
  list.textContent = "";
  for (let slot = 1; slot <= catalogue.slots; ++slot) {
    $(`slot-${slot}`).removeAttribute("aria-invalid");
    $(`slot-${slot}`).removeAttribute("aria-describedby");
  }
  $("raw").removeAttribute("aria-invalid");
  $("raw").removeAttribute("aria-describedby");
  markDraft();
  if (!wasm || (!kind && !rawLine)) return [];
  const line = rawLine ? $("raw").value : compose();
  if (line === null) return [];
  const [ok, bytes] = call("zt_doc_probe", line, loaded ? loaded.index : -1, language === "zh" ? 1 : 0);
  if (!ok) return [];
  // Before the player acts, what is said of an empty box waits; with nothing typed, nothing is said.
  const quiet = !rawLine && [...Array(catalogue.kinds[kind - 1].slotCount).keys()].every(k => untouched.has(k + 1));
  const waits = finding => !rawLine && (quiet || (untouched.has(finding.field) && $(`slot-${finding.field}`).value === ""));
  const findings = json(bytes).filter(finding => !waits(finding));
  const described = new Map();
  findings.forEach((finding, k) => {
    const item = list.appendChild(document.createElement("li"));
    item.id = `typed-finding-${k}`;
    item.className = `finding ${finding.severity}`;
    item.textContent = finding.shown;
    const box = rawLine ? $("raw") : finding.field >= 1 && finding.field < catalogue.slots ? $(`slot-${finding.field}`) : null;
    if (box) described.set(box, [...(described.get(box) ?? []), item.id]);
  });
  for (const [box, ids] of described) {
    box.setAttribute("aria-invalid", "true");
    box.setAttribute("aria-describedby", ids.join(" "));
  }
  return findings;
}

// The loaded line's row says when the boxes hold a change not put back.
function markDraft() {
  const row = edited() ? document.getElementById(`line-${loaded.index + 1}`) : null;
  for (const mark of document.querySelectorAll("#lines .draft-mark")) if (mark.parentElement !== row) mark.remove();
  if (row && !row.querySelector(".draft-mark")) row.querySelector(".number").after(Object.assign(document.createElement("span"), { className: "draft-mark", textContent: words().draftMark }));
}

function values() {
  const all = [];
  for (let slot = 1; slot <= catalogue.slots; ++slot) all.push($(`slot-${slot}`).value);
  return all.join("\0");
}

function compose() {
  const [ok, line] = call("zt_compose", values(), kind);
  return ok ? decoder.decode(line) : null;
}

// Runs when 生成代码 is pressed (or Enter in a box): the line is shown, copied and added to the file.
async function generate() {
  // A line picked from the list follows the main button: changed, it is put back; unchanged, adding it again
  // is asked. Never appended in silence.
  if (loaded?.picked) {
    if (edited()) return void putBack();
    if (!confirm(words().addCopy(loaded.index + 1))) return;
  }
  if (!kind || rawLine) return;
  const added = addLine();
  if (added) await added.copied;
}

// The boxes' values added as a line of their own at the end of the file, shown and copied.
function addLine() {
  const line = compose();
  $("output").value = line;
  const at = file.summary.lines;
  loaded = null;
  untouched.clear();  // generated: every box is said of
  const findings = showTyped().filter(finding => finding.severity !== "note");
  const [ok, bytes] = call("zt_doc_insert", line, at);
  if (!ok) return refuse(bytes) || null;
  selected = at;
  loaded = { index: at, snapshot: current(), picked: false };
  typedIn = false;
  // The window says it whatever the values are; here a line with findings says so beside it.
  const copied = copy(line, words().added(at + 1) + (findings.length ? ` ${words().withFindings}` : ""), findings.length > 0);
  refresh();
  scrollToRow(at);
  return { copied };
}

// A line the file's encoding cannot hold: named, and nothing changed (the boxes keep it).
function refuse(bytes) {
  const bad = json(bytes);
  say(words().cannotStore(bad.character, bad.codePoint), "refused");
  return false;
}

async function copy(line, more, warned) {
  try {
    await navigator.clipboard.writeText(line);
    say(`${words().copied} ${more}`, warned ? "warned" : "");
  } catch (refusal) {
    say(`${words().refused} ${more}`, "refused");
    $("output").select();
  }
}

// Runs when 放回所选行 is pressed: the boxes' line, or the raw text of a line that reads as no kind's, replaces the chosen line.
// The line loaded goes back where it came from, wherever the selection has moved since.
function putBack() {
  const target = loaded ? loaded.index : selected;
  if (target < 0 || (!kind && !rawLine)) return false;
  const line = rawLine ? $("raw").value : compose();
  if (!rawLine) $("output").value = line;
  const [ok, bytes] = call("zt_doc_replace", line, target);
  if (!ok) return refuse(bytes);
  loaded = { index: target, snapshot: current(), picked: true };
  typedIn = false;
  refresh();
  say(words().putBack(target + 1));
  return true;
}

function showPreview() {
  const preview = $("preview");
  preview.textContent = "";
  const spec = kind ? catalogue.kinds[kind - 1] : null;
  if (spec?.preview === "grid") {
    const [, bytes] = call("zt_pattern", `${$("slot-1").value}\0${$("slot-2").value}`, language === "zh" ? 1 : 0);
    const pattern = json(bytes);
    const table = document.createElement("table");
    table.setAttribute("aria-label", words().grid);
    for (const row of pattern.grid) {
      const tr = table.insertRow();
      for (const cell of row) tr.insertCell().textContent = cell;
    }
    preview.appendChild(table);
    // What the checker finds about the pattern, beside the grid.
    for (const note of pattern.notes) {
      const p = preview.appendChild(document.createElement("p"));
      p.className = "grid-note";
      p.textContent = note;
    }
  } else if (spec?.preview === "list" && $("slot-1").value) {
    const list = document.createElement("ul");
    list.setAttribute("aria-label", words().ingredients);
    const [, bytes] = call("zt_ingredients", $("slot-1").value);
    for (const item of json(bytes)) list.appendChild(document.createElement("li")).textContent = `${item.id} ${item.name}`.trim();
    preview.appendChild(list);
  }
}

// Runs when a file is chosen under 打开文件: it becomes the working file, after asking when lines are unsaved.
async function openFile(event) {
  const chosen = event.target.files[0];
  event.target.value = "";
  if (chosen) await openChosen(chosen);
}

async function openChosen(chosen) {
  if (!askDraft()) return;
  if (anyChanged() && !confirm(words().replaceUnsaved)) return;
  leaveFolder();
  const [opened] = call("zt_doc_open", new Uint8Array(await chosen.arrayBuffer()));
  if (opened !== 1) return say(opened === 0 ? words().notText : words().notUtf16, "refused");
  file.name = chosen.name;
  $("file-name").value = chosen.name;
  selected = -1;
  loaded = null;
  closeRaw();
  showForm();
  refresh();
  $("lines").scrollTop = view.top = 0;
  say(words().opened(chosen.name, file.summary.lines));
}

// ---- Pictures ----

// Each texture drawn once, by where its bytes lie: a bitmap, or false for bytes that are no picture.
const pictures = new Map();

// The bytes of a picture the module located: a file of a folder, or a zip's entry, inflated where it is
// deflated (the module says where its bytes start; the page knows no zip format).
async function pictureBytes(place) {
  const entry = folder ? await folder.source.file(place.file).catch(() => null) : null;
  if (!entry) return null;
  if (!place.zip) return entry.slice(0, 1 << 20);
  if (place.reading !== "stored" && place.reading !== "deflated") return null;
  const header = new Uint8Array(await entry.slice(place.offset, place.offset + 30).arrayBuffer());
  const [start] = call("zt_zip_data_start", header);
  if (start < 0) return null;
  const data = entry.slice(place.offset + start, place.offset + start + place.compressed);
  if (place.reading === "stored") return data;
  return new Response(data.stream().pipeThrough(new DecompressionStream("deflate-raw"))).blob();
}

async function pictureOf(place) {
  const key = `${place.file}\0${place.offset ?? ""}`;
  if (!pictures.has(key)) {
    pictures.set(key, (async () => {
      try {
        const bytes = await pictureBytes(place);
        return bytes ? await createImageBitmap(bytes) : false;
      } catch (notAPicture) {
        return false;
      }
    })());
  }
  return pictures.get(key);
}

// Draws a picture on a canvas, its pixels as they are (no smoothing): the page's policy allows no
// image element, and a canvas needs none.
async function drawPicture(canvas, place) {
  const bitmap = await pictureOf(place);
  const context = canvas.getContext("2d");
  context.clearRect(0, 0, canvas.width, canvas.height);
  canvas.dataset.drawn = bitmap ? "yes" : "no";
  canvas.title = bitmap ? place.file : words().notAPicture;
  if (!bitmap) return;
  context.imageSmoothingEnabled = false;
  context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
}

// A row's texture, when a folder is open and the line names one: drawn, or, missing, the row's finding says why.
function showThumb(item, place) {
  if (place.state === "none") return;
  if (place.state === "missing") {
    item.appendChild(Object.assign(document.createElement("span"), { className: "thumb missing", textContent: "?", title: words().noPicture }));
    return;
  }
  const canvas = item.appendChild(Object.assign(document.createElement("canvas"), { className: "thumb", width: 32, height: 32 }));
  drawPicture(canvas, place);
}

// The loaded line's texture beside its boxes.
function showLoadedPicture(index) {
  const canvas = $("picture");
  const place = folder && index >= 0 ? json(ask("zt_ws_picture", index)) : { state: "none" };
  canvas.hidden = place.state !== "found";
  if (place.state === "found") drawPicture(canvas, place);
}

// ---- A folder ----

// The folder opened, read only as the module asks for it, through a source: its listings and files by
// their paths ("root/qova/a.qova"), and, with the browser's write access, a way to write a file back.
let folder = null;  // { source, named, root }

// Files the browser listed (webkitdirectory, a dropped folder): read only, so saving downloads.
function filesSource(entries) {
  const files = new Map(entries);
  return {
    root: files.size ? [...files.keys()][0].split("/")[0] : "",
    async list(at) {
      const listed = new Map();
      for (const key of files.keys()) {
        if (!key.startsWith(`${at}/`)) continue;
        const rest = key.slice(at.length + 1), slash = rest.indexOf("/");
        listed.set(slash < 0 ? rest : rest.slice(0, slash), slash < 0 ? "" : "/");  // sizes come with parts read
      }
      return listed.size || at === this.root ? listed : null;
    },
    async file(at) { return files.get(at) ?? null; },
  };
}

// A dropped folder's files with their paths, as the folder input lists them; the worlds (saves/) and the
// game's object store (assets/objects/) are not walked, for none of their files is ever read.
async function droppedFolder(root) {
  const entries = [];
  const walk = async (folderEntry, at) => {
    if (at.endsWith("/saves") || at.endsWith("/assets/objects")) return;
    const reader = folderEntry.createReader();
    for (let batch; (batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject))).length;)
      for (const child of batch) {
        if (child.isDirectory) await walk(child, `${at}/${child.name}`);
        else entries.push([`${at}/${child.name}`, await new Promise((resolve, reject) => child.file(resolve, reject))]);
      }
  };
  await walk(root, root.name);
  return entries;
}

// A folder the picker gave with write access: listed and read as the module asks, never walked
// (saves/ and assets/objects/ are only names in a listing), and written back file by file.
function handleSource(root) {
  const folders = new Map([[root.name, root]]);
  const folderAt = async at => {
    if (folders.has(at)) return folders.get(at);
    const cut = at.lastIndexOf("/"), parent = cut < 0 ? null : await folderAt(at.slice(0, cut));
    const found = parent ? await parent.getDirectoryHandle(at.slice(cut + 1)).catch(() => null) : null;
    if (found) folders.set(at, found);
    return found;
  };
  const fileAt = async at => {
    const cut = at.lastIndexOf("/"), parent = cut < 0 ? null : await folderAt(at.slice(0, cut));
    return parent ? parent.getFileHandle(at.slice(cut + 1)).catch(() => null) : null;
  };
  return {
    root: root.name,
    async list(at) {
      const found = await folderAt(at);
      if (!found) return null;
      const listed = new Map();
      for await (const [name, handle] of found.entries()) listed.set(name, handle.kind === "directory" ? "/" : "");
      return listed;
    },
    async file(at) { return (await fileAt(at))?.getFile() ?? null; },
    // The file is replaced whole when the stream closes, and stays as it was when it is aborted.
    async write(at, bytes) {
      const handle = await fileAt(at);
      if (!handle) throw new Error(words().gone);
      const stream = await handle.createWritable();
      try {
        await stream.write(bytes);
        await stream.close();
      } catch (failure) {
        await stream.abort().catch(() => {});
        throw failure;
      }
    },
  };
}

// Runs when 打开文件夹 is pressed: the browser's folder picker with write access where it has one
// (remembered for the next visit), else the folder input.
async function chooseFolder() {
  if (!window.showDirectoryPicker) return $("open-folder-input").click();
  let handle;
  try {
    handle = await showDirectoryPicker({ id: "zentavo", mode: "readwrite" });
  } catch (cancelled) {
    return;
  }
  remember(handle);
  openFolder(handleSource(handle));
}

// The folder picked last, kept in IndexedDB so that the next visit offers it again.
function database() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open("zentavo", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("folders");
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
async function remember(handle) {
  try {
    const store = (await database()).transaction("folders", "readwrite").objectStore("folders");
    store.put(handle, "last");
  } catch (unavailable) { /* a private window keeps nothing: the folder is picked again next time */ }
}
async function lastFolder() {
  try {
    const store = (await database()).transaction("folders").objectStore("folders");
    return await new Promise(resolve => { const got = store.get("last"); got.onsuccess = () => resolve(got.result ?? null); got.onerror = () => resolve(null); });
  } catch (unavailable) {
    return null;
  }
}
async function offerLastFolder() {
  if (!window.showDirectoryPicker) return;
  const handle = await lastFolder();
  if (!handle) return;
  $("reopen-folder").hidden = false;
  $("reopen-folder").textContent = words().reopen(handle.name);
}
// Runs when the last folder is offered and chosen: the browser asks for its permission again.
async function reopenFolder() {
  const handle = await lastFolder();
  if (!handle || (await handle.requestPermission({ mode: "readwrite" })) !== "granted") return say(words().notAllowed, "refused");
  openFolder(handleSource(handle));
}

// Runs when 保存到文件夹 is pressed: each changed file written back in place, and only those; a write
// that fails names its file and why, and leaves that file and the working copy as they were.
async function saveInPlace() {
  if (!folder?.source.write) return;
  const changed = folderCounts().files.filter(entry => entry.changed);
  if (!changed.length) return say(words().nothingChanged);
  for (const entry of changed) {
    const [ok, bytes] = call("zt_ws_save", entry.path);
    if (!ok) return cannotWrite(json(bytes));
    try {
      await folder.source.write(entry.path, bytes);
    } catch (failure) {
      showCounts();
      return say(words().writeFailed(entry.path, failure.message || String(failure)), "refused");
    }
    call("zt_ws_saved", entry.path);
  }
  redraw();
  showCounts();
  say(words().savedInPlace(changed.length));
}

// Runs when a folder is chosen: its definition files are read as the game reads them, with the game
// folder around them when it is there, and the first becomes the working file.
async function openFolder(source) {
  if (!askDraft()) return;
  if (anyChanged() && !confirm(words().replaceUnsaved)) return;
  const root = source.root;
  if (!root) return say(words().noQova, "refused");
  // A folder the browser cannot list is named with why, and what was open stays as it was.
  const listed = await source.list(root).catch(failure => failure);
  if (!(listed instanceof Map)) return say(words().folderUnreadable(root, listed?.message ?? String(listed)), "refused");
  // .minecraft opened: its qova folder is what the game reads; else the folder itself.
  const named = (await source.list(`${root}/qova`)) ? `${root}/qova` : root;
  folder = { source, named, root };
  pictures.clear();
  wasm.zt_ws_forget();
  await handIn(named);
  $("save-folder").hidden = !source.write;
  await new Promise(resolve => setTimeout(resolve));  // the page answers between reading and showing
  showFolder();
}

// The asking and answering: the module says what it needs (a folder's listing, a file, a part of one),
// and gets only that, until it needs nothing more.
async function handIn(named) {
  for (let round = 0; round < 64; ++round) {
    const needs = json(call("zt_ws_load", named)[1]);
    if (!needs.length) return;
    // Every answer of a round read at once, then handed in.
    const answers = await Promise.all(needs.map(async need => {
      if (need.kind === "listing") return [need, await folder.source.list(need.path).catch(() => null)];
      const entry = await folder.source.file(need.path).catch(() => null);
      if (!entry) return [need, null];
      const whole = need.kind === "file";
      const bytes = new Uint8Array(await (whole ? entry : entry.slice(need.offset, need.offset + need.length)).arrayBuffer());
      return [need, bytes, whole ? null : entry.size];
    }));
    for (const [need, answer, fileSize] of answers) {
      if (!answer) continue;
      if (need.kind === "listing") {
        call("zt_ws_listing", [need.path, ...[...answer].flat()].join("\0"));
        continue;
      }
      // A part comes with the file's size, which the listing left out (the browser stats each file it is asked of).
      const head = encoder.encode(need.kind === "file" ? `${need.path}\0\0` : `${need.path}\0${need.offset}\0${fileSize}\0`);
      const all = new Uint8Array(head.length + answer.length);
      all.set(head);
      all.set(answer, head.length);
      call("zt_ws_file", all);
    }
  }
}

// The folder's files with their counts, the game folder in words, and the first file opened.
function showFolder() {
  const read = json(ask("zt_ws_files", language === "zh" ? 1 : 0));  // the counts come with the check that follows
  const list = $("files");
  list.textContent = "";
  const qova = read.files.filter(entry => entry.role !== "not-read");
  // The game folder as --check says it: where textures and songs are looked up, or why not, and each zip that
  // could not be read, with why (none stops the rest).
  $("folder-note").textContent = read.notes.join("\n");
  for (const entry of qova) {
    const button = list.appendChild(document.createElement("li")).appendChild(document.createElement("button"));
    button.type = "button";
    button.dataset.path = entry.path;
    button.textContent = entry.path.slice(folder.named.length + 1);
    button.addEventListener("click", () => openFromFolder(entry.path));
  }
  // Text files that hold definition lines but that the game passes over (Notepad's a.qova.txt), named with what to do.
  for (const entry of read.files.filter(entry => entry.role === "not-read")) {
    const name = entry.path.slice(folder.named.length + 1);
    list.appendChild(Object.assign(document.createElement("li"), { className: "not-read", textContent: words().notRead(name, entry.notRead) }));
  }
  if (!qova.length) return say(words().noQova, "refused");
  say(words().folderOpened(qova.length, folder.named));
  setTimeout(() => openFromFolder(qova[0].path));
}

const folderCounts = () => json(ask("zt_ws_counts", language === "zh" ? 1 : 0));

// Each file of the folder with its findings and a mark when it changed, and the folder's totals.
function showCounts(counts = folderCounts()) {
  for (const entry of counts.files) {
    const button = document.querySelector(`#files button[data-path="${CSS.escape(entry.path)}"]`);
    if (!button) continue;
    button.textContent = `${entry.path.slice(folder.named.length + 1)}${entry.changed ? words().changedMark : ""}${words().colon}${entry.said}`;
    button.dataset.changed = String(Boolean(entry.changed));
  }
  $("folder-totals").textContent = counts.totals;
  // Files in two encodings, which the game reads as one: each encoding offered for all of them, in one step.
  const encodings = new Set(counts.files.map(entry => entry.encoding.replace("-bom", "")).filter(Boolean));
  $("one-encoding").hidden = !(encodings.has("gbk") && encodings.has("utf-8"));
  const names = json(ask("zt_encodings", language === "zh" ? 1 : 0));
  for (const button of $("one-encoding").querySelectorAll("button"))
    button.textContent = words().allIn(names.find(encoding => encoding.key === button.dataset.encoding).name);
}

// Runs when a "save all in" button is pressed: every file of the folder takes that encoding, or none does.
function changeEveryEncoding(key) {
  const [ok, bytes] = call("zt_ws_encoding_all", key);
  const name = json(ask("zt_encodings", language === "zh" ? 1 : 0)).find(encoding => encoding.key === key).name;
  if (!ok) {
    const bad = json(bytes);
    cannotWrite(bad);
    return say(words().notAllIn(bad.path.slice(folder.named.length + 1), name) + $("status").textContent, "refused");
  }
  showForm();
  refresh();
  say(words().allChanged(name));
}

function leaveFolder() {
  folder = null;
  $("save-folder").hidden = true;
  $("files").textContent = "";
  $("folder-note").textContent = "";
  $("folder-totals").textContent = "";
  $("one-encoding").hidden = true;
}

// A file of the folder becomes the working file, with its own undo: the others keep theirs.
function openFromFolder(path) {
  if (!askDraft()) return;
  const [opened] = call("zt_doc_work", path);
  if (opened !== 1) return say(words().notText, "refused");
  file.name = path;
  $("file-name").value = path.slice(path.lastIndexOf("/") + 1);
  for (const button of document.querySelectorAll("#files button")) button.setAttribute("aria-current", String(button.dataset.path === path));
  selected = -1;
  loaded = null;
  closeRaw();
  showForm();
  refresh();
  $("lines").scrollTop = view.top = 0;
}

// F8 and Shift+F8, or the buttons: the next (or previous) line with a finding is chosen and loaded.
function nextFinding(forward) {
  const at = wasm.zt_doc_next_finding(selected, forward ? 1 : 0);
  if (at < 0) return say(words().noMoreFindings);
  if (!select(at, true)) return;
  // The box at fault takes the focus too (select has brought it into view).
  boxAtFault()?.focus({ preventScroll: true });
}

// The box a loaded line's first finding is about: the raw box for a line that reads as no kind's line.
const boxAtFault = () => rawLine ? $("raw") : document.querySelector("#slots input[aria-invalid=true]");

// Enter in 查找 (Shift+Enter going back): the next line that holds the text is chosen.
function find(forward) {
  const [at] = call("zt_doc_find", $("find").value, selected, forward ? 1 : 0);
  if (at < 0) return say(words().notFound($("find").value));
  select(at, true);
}

// 查 ID: the game's blocks and items by number or name; a click fills the box that last had focus.
function lookUp() {
  const list = $("lookup-results");
  list.textContent = "";
  const query = $("lookup").value.trim();
  const [, bytes] = call("zt_lookup", query);
  const things = json(bytes);
  if (query && !things.length) say(words().lookupNone(query));
  for (const thing of things) {
    const button = list.appendChild(document.createElement("li")).appendChild(document.createElement("button"));
    button.type = "button";
    button.textContent = `${thing.id} ${thing.name} (${thing.shown})`;
    // The ID goes in where the cursor was in that box (a list of IDs, a setting w=…), replacing what was selected.
    button.addEventListener("click", () => {
      if (!lastBox || lastBox.disabled) return say(words().lookupNoBox, "refused");
      const end = lastBox.value.length;
      lastBox.setRangeText(String(thing.id), lastBox.selectionStart ?? end, lastBox.selectionEnd ?? end, "end");
      untouched.delete(Number(lastBox.id.slice(5)));
      typedIn = true;
      lastBox.focus();
      showPreview();
      showTyped();
      say(words().lookupPut(thing.id, $(`label-${lastBox.id.slice(5)}`).textContent));
    });
  }
}

// Runs when 新文件 is pressed: an empty file in the new-file form, after asking when lines are unsaved (undo brings them back).
function newFile() {
  if (!askDraft()) return;
  if (anyChanged() && !confirm(words().replaceUnsaved)) return;
  leaveFolder();
  wasm.zt_doc_new();
  file.name = "";
  $("file-name").value = "";
  selected = -1;
  loaded = null;
  closeRaw();
  showForm();
  refresh();
  $("lines").scrollTop = view.top = 0;
}

// The working file shown at once after a change, then checked again in a task of its own, so that
// the page answers in between (the findings of the lines not changed stay with their lines meanwhile).
// The check runs in slices of kCheckSlice lines, each in a task of its own.
const kCheckSlice = 15000;
let checkPending = 0;
function refresh() {
  if (!wasm) return;
  clearTimeout(checkPending);
  call("zt_doc_check_start", file.name || "-", language === "zh" ? 1 : 0);
  showState(json(ask("zt_doc_state", language === "zh" ? 1 : 0)));
  $("lines").setAttribute("aria-busy", "true");  // findings are on their way
  const slice = () => {
    if (!wasm.zt_doc_check_step(kCheckSlice)) return void (checkPending = setTimeout(slice, 0));
    showState(json(result()));  // the last step leaves the summary
    $("lines").setAttribute("aria-busy", "false");
    if (folder) showCounts();
    showTyped();  // what the other lines say of the boxes' line may have changed
  };
  checkPending = setTimeout(slice, 0);
}

// The working file drawn again as the module holds it, with the findings as last checked.
function redraw() {
  if (wasm) showState(json(ask("zt_doc_state", language === "zh" ? 1 : 0)));
}

function showState(summary) {
  file.summary = summary;
  if (selected >= file.summary.lines) selected = file.summary.lines - 1;
  $("undo").disabled = !file.summary.canUndo;
  $("redo").disabled = !file.summary.canRedo;
  for (const id of ["move-up", "move-down", "delete"]) $(id).disabled = selected < 0;
  $("put-back").disabled = (loaded ? loaded.index : selected) < 0 || (!kind && !rawLine);
  $("discard").disabled = !loaded;
  // A file saved with carriage returns alone as line ends: the repair, offered with its reason.
  const crLines = file.summary.carriageReturnLines ?? 0;
  $("split-cr").hidden = crLines === 0;
  $("cr-note").textContent = crLines ? words().crNote(crLines) : "";
  showFileSummary();
  showRows();
}

// Runs when 在单独的回车处分行 is pressed: every line split where a carriage return alone stands, in one edit.
function splitCarriageReturns() {
  if (!askDraft()) return;
  const split = wasm.zt_doc_split_cr();
  loaded = null;
  closeRaw();
  refresh();
  say(words().split(split));
}

// Only the rows in view (and a few beyond) are drawn: a file of a modpack has a hundred thousand. A row
// drawn before and unchanged is kept as it stands, so that choosing or stepping to a line lays out and
// measures nothing but the rows that came into view.
function showRows() {
  const list = $("lines"), count = file.summary.shown ?? file.summary.lines;
  if (rowHeights.count !== count) rowHeights.reset(count, view.row);
  // Rows measured at another width wrap otherwise: all measured again, kept (a tap that lands meanwhile
  // still finds the row it began on).
  if (view.drawnWidth !== view.width) {
    ++rowHeights.generation;
    view.drawnWidth = view.width;
  }
  const first = Math.max(0, rowHeights.at(view.top) - kOverscan);
  const last = Math.min(count, rowHeights.at(view.top + view.height) + 1 + kOverscan);
  const rows = json(ask("zt_doc_rows", first, Math.max(0, last - first)));
  // The rows not drawn take their room above and below those that are (the list's ::before and ::after).
  const room = () => {
    list.style.setProperty("--above", `${rowHeights.top(first)}px`);
    list.style.setProperty("--below", `${rowHeights.total() - rowHeights.top(last)}px`);
  };
  room();
  // The rows drawn are in the order of their lines, as the new ones are: one walk keeps, adds and removes.
  let old = list.firstElementChild;
  const placed = [];
  const removeOld = () => {
    const gone = old;
    old = old.nextElementSibling;
    gone.remove();
  };
  rows.forEach((row, offset) => {
    const index = row.line;  // the line's place in the file; the filter may show fewer
    const picture = folder ? ask("zt_ws_picture", index) : null;
    const key = JSON.stringify([row.text, row.more, row.findings, language]) + (picture ? decoder.decode(picture) : "");
    while (old && Number(old.dataset.line) < index) removeOld();
    let item;
    if (old && Number(old.dataset.line) === index && old.dataset.key === key) {
      item = old;
      old = old.nextElementSibling;
    } else {
      item = drawRow(row, picture && json(picture));
      item.dataset.key = key;
      list.insertBefore(item, old);
      if (old && Number(old.dataset.line) === index) removeOld();
    }
    item.setAttribute("aria-selected", String(index === selected));
    item.setAttribute("aria-setsize", String(count));
    item.setAttribute("aria-posinset", String(first + offset + 1));
    placed.push([first + offset, item]);
  });
  while (old) removeOld();
  // Each row drawn as tall as it is: the room around them follows. A row kept is measured again only when
  // it stands in another place than it was measured in, or the heights were estimated anew.
  let grew = false;
  for (const [place, item] of placed) {
    const measured = `${rowHeights.generation}:${place}`;
    if (item.dataset.measured === measured) continue;
    item.dataset.measured = measured;
    grew = rowHeights.set(place, item.getBoundingClientRect().height) || grew;
  }
  if (grew) room();
  markDraft();
  if (selected >= 0 && document.getElementById(`line-${selected + 1}`)) list.setAttribute("aria-activedescendant", `line-${selected + 1}`);
  else list.removeAttribute("aria-activedescendant");
}

// One row of the list: the line's number, its texture when a folder is open, the line and its findings.
function drawRow(row, picture) {
  const index = row.line;
  const item = document.createElement("li");
  item.id = `line-${index + 1}`;
  item.dataset.line = index;
  item.setAttribute("role", "option");
  const number = item.appendChild(document.createElement("span"));
  number.className = "number";
  number.textContent = index + 1;
  if (picture) showThumb(item, picture);
  const body = item.appendChild(document.createElement("span"));
  body.className = "text";
  body.textContent = row.more ? `${row.text} … (+${row.more})` : row.text;
  const findings = item.appendChild(document.createElement("span"));
  findings.className = "findings";
  for (const finding of row.findings) {
    const note = findings.appendChild(document.createElement("span"));
    note.className = `finding ${finding.severity}`;
    note.textContent = finding.shown;
    note.title = note.textContent;
  }
  item.addEventListener("click", () => select(index, true));
  return item;
}

// 筛选 and 只看有问题的行: the list shows only the lines that hold the text, or that have a finding.
function filter() {
  call("zt_doc_filter", $("filter").value, $("findings-only").checked ? 1 : 0);
  $("lines").scrollTop = view.top = 0;
  redraw();
}

function showFileSummary() {
  if (file.summary.text) $("file-summary").textContent = file.summary.text;
}

// Keeps a row in view as the selection moves (a row the filter hides has no place to scroll to).
function scrollToRow(index) {
  const place = wasm.zt_doc_place(index);
  if (place < 0) return;
  // Rows drawn for the first time are measured, which moves the rows below them: placed again until it holds.
  for (let tries = 0; tries < 4; ++tries) {
    const top = rowHeights.top(place), height = rowHeights.own[place] ?? view.row;
    if (top < view.top) view.top = top;
    else if (top + height > view.top + view.height) view.top = top + height - view.height;
    else return;
    $("lines").scrollTop = view.top;
    view.top = $("lines").scrollTop;
    showRows();
  }
}

// Chooses a line; when asked, its kind and values go into the boxes to be changed, or, when it
// reads as no kind's line, its text goes into a box of its own: never another line's values.
// A draft in the boxes is asked about before another line replaces it; choosing the loaded line again keeps it.
function select(index, load, asking = true) {
  if (load && loaded && loaded.index === index && edited()) load = false;
  if (load && asking && !askDraft()) return false;
  selected = index;
  if (load) {
    const line = json(ask("zt_doc_line", index));
    if (line.kind) {
      closeRaw();
      chooseKind(line.kind, "load");
      for (let slot = 1; slot <= catalogue.parameterSlots; ++slot) $(`slot-${slot}`).value = line.values[slot - 1] || "";
      $("slot-10").value = "";
      const [ok, composed] = call("zt_compose", values(), kind);
      $("output").value = ok ? decoder.decode(composed) : "";
      showPreview();
    } else {
      // One editor at a time: the raw box alone, the kind boxes and the line made by them out of sight.
      rawLine = true;
      $("raw-box").hidden = false;
      $("slots").hidden = true;
      $("output").value = "";
      $("raw").value = line.raw;
      $("raw-note").textContent = words().raw;
    }
    loaded = { index, snapshot: current(), picked: true };
    typedIn = false;
    untouched.clear();  // a line of the file: all it holds is said of
    showTyped();
    showLoadedPicture(index);
    // The boxes come into the window, the box at fault in the middle of it (a phone shows a few boxes at a
    // time), and the row into the list.
    const fault = boxAtFault();
    if (fault) fault.scrollIntoView({ block: "center" });
    else $("editor").scrollIntoView({ block: "nearest" });
  }
  scrollToRow(index);
  redraw();  // choosing a line changes no finding: nothing is checked
  return true;
}

function closeRaw() {
  rawLine = false;
  $("raw-box").hidden = true;
  $("slots").hidden = false;
}

function move(step) {
  const to = selected + step;
  if (selected < 0 || to < 0 || to >= file.summary.lines) return;
  wasm.zt_doc_move(selected, to);
  if (loaded?.index === selected) loaded.index = to;
  else if (loaded?.index === to) loaded.index = selected;
  say(words().moved(selected + 1, to + 1));
  selected = to;
  scrollToRow(to);
  refresh();
}

// The boxes keep what they hold when their line goes: it is no longer a line's draft.
function removeLine() {
  if (selected < 0) return;
  wasm.zt_doc_delete(selected);
  say(words().deleted(selected + 1));
  if (loaded?.index === selected) loaded = null;
  else if (loaded && loaded.index > selected) --loaded.index;
  refresh();
}

// An undo or a redo, said in the status. After it the loaded line may have moved: boxes with no change are
// no draft of it.
function undoOrRedo(redo) {
  // Boxes that held a line as it was (no draft) follow it: loaded again as the file has it now, so that a line
  // is never said to be its own duplicate. A draft stays as typed.
  const following = loaded !== null && !edited() && !typedNew() ? loaded.index : -1;
  const done = redo ? wasm.zt_doc_redo() : wasm.zt_doc_undo();
  say(done ? (redo ? words().redone : words().undone) : (redo ? words().nothingToRedo : words().nothingToUndo), done ? "" : "refused");
  if (loaded && !edited()) loaded = null;
  showForm();  // an undone change of encoding or line ends too
  if (done && following >= 0 && following < json(ask("zt_doc_state", 0)).lines) {
    const status = [$("status").textContent, $("status").className];
    select(following, true);
    say(...status);
  }
  refresh();
}

// Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) undo and redo, outside the text boxes, which undo their own typing.
function undoKey(event) {
  if (!event.ctrlKey && !event.metaKey) return;
  if (["INPUT", "TEXTAREA", "SELECT"].includes(document.activeElement?.tagName)) return;
  const key = event.key.toLowerCase();
  if (key !== "z" && key !== "y") return;
  event.preventDefault();
  undoOrRedo(key === "y" || event.shiftKey);
}

// The list of lines from the keyboard: arrows choose, Enter loads, Delete removes, Alt+arrows move.
function linesKey(event) {
  const count = file.summary.lines;
  if (!count) return;
  if (event.key === "ArrowDown" || event.key === "ArrowUp") {
    const step = event.key === "ArrowDown" ? 1 : -1;
    if (event.altKey) move(step);
    else {
      const to = wasm.zt_doc_step(selected, step > 0 ? 1 : 0);
      if (to >= 0) select(to, false);
    }
  } else if (event.key === "Enter" && selected >= 0) {
    select(selected, true);  // loads it: a draft of another line is asked about first
  } else if (event.key === "Delete" && selected >= 0) {
    removeLine();
  } else {
    return;
  }
  event.preventDefault();
}

// Runs when 编码 or 换行 changes: the file takes that form, when it can hold every line; else the
// choice stays for 下载, which names what it cannot hold.
function changeForm() {
  const [ok, bytes] = call("zt_doc_form", `${$("encoding").value}\0${$("line-ends").value}`);
  if (!ok) cannotWrite(json(bytes));
  else showForm();  // the encodings a file in this form is offered
  refresh();
}

// What the chosen form cannot hold: a character the player typed, or a byte of the file that is no text.
function cannotWrite(bad) {
  say(bad.lineEnds ? words().crLineEnds
      : bad.byte ? words().notTextByte(bad.line, bad.byte)
      : words().cannotHold(bad.line, bad.column, bad.character, bad.codePoint, $("encoding").selectedOptions[0]?.textContent ?? ""),
      "refused");
}

// Saves bytes as a download named so.
function offer(bytes, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// A folder's changed files downloaded: one as itself, several as one zip with their paths; a file not
// changed is never written.
function downloadChanged() {
  const changed = folderCounts().files.filter(entry => entry.changed);
  if (!changed.length) return say(words().nothingChanged);
  const one = changed.length === 1;
  const [ok, bytes] = call("zt_ws_save", one ? changed[0].path : `\0${folder.named}/`);
  if (!ok) return cannotWrite(json(bytes));
  const name = one ? changed[0].path.slice(changed[0].path.lastIndexOf("/") + 1) : `${folder.named.split("/").pop()}.zip`;
  offer(bytes, name);
  for (const entry of changed) call("zt_ws_saved", entry.path);
  redraw();
  showCounts();
  say(one ? words().downloaded(name) : words().downloadedZip(name));
}

// Runs when 下载 is pressed: the working file in the chosen encoding and line ends, or what it cannot hold.
function download() {
  if (folder) return downloadChanged();
  const [ok, bytes] = call("zt_doc_save", `${$("encoding").value}\0${$("line-ends").value}`);
  if (!ok) return cannotWrite(json(bytes));
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = $("file-name").value.trim() || "definitions.qova";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  wasm.zt_doc_saved();
  redraw();
  say(words().downloaded(link.download));
}

start();
