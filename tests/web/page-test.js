// The page as a player uses it, in Debian's Chromium, opened from disk:
//   node page-test.js PAGE.html ZENTAVO-LINE
// Every text and line is compared with what zentavo-line, the same C++ built
// natively, says and makes.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { chromium } = require("playwright-core");

const [pagePath, zentavoLine] = process.argv.slice(2).map(p => path.resolve(p));
const pageUrl = "file://" + pagePath;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-web-"));
const line = (...args) => execFileSync(zentavoLine, args, { env: { ...process.env, LANG: "C.UTF-8", LC_ALL: "C.UTF-8" } });
// In Chinese, as the page speaks by default.
const lineInChinese = (...args) => execFileSync(zentavoLine, args, { env: { ...process.env, LANG: "zh_CN.UTF-8", LC_ALL: "zh_CN.UTF-8" } });

let browser;
test.before(async () => {
  browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
});
test.after(async () => { await browser.close(); fs.rmSync(work, { recursive: true, force: true }); });

// A fresh page, with every request, console error and page error it makes.
async function openPage(t) {
  const context = await browser.newContext({ acceptDownloads: true, permissions: ["clipboard-read", "clipboard-write"] });
  const page = await context.newPage();
  const problems = [];
  page.on("request", request => { if (!/^(file|blob|data):/.test(request.url())) problems.push(`request ${request.url()}`); });
  page.on("console", message => { if (message.type() === "error") problems.push(`console ${message.text()}`); });
  page.on("pageerror", error => problems.push(`error ${error}`));
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready]");
  t.after(async () => { assert.deepEqual(problems, []); await context.close(); });
  return page;
}

// The catalogue as the window shows it: in Chinese.
const catalogue = lineInChinese("--list").toString().trim().split("\n").map(row => {
  const [kind, keyword, caption, count, ...labels] = row.split("\t");
  return { kind: Number(kind), keyword, caption, count: Number(count), labels };
});

// Values as players type them: Chinese, spaces, #, and one long value.
function valuesFor(kind) {
  const pool = ["红宝石 块", "600", "rock", "3.0", " # 注释 ", "0.5", "ruby_block", "1r3", "x".repeat(30000)];
  return Array.from({ length: catalogue[kind - 1].count }, (_, k) => pool[(k + kind) % pool.length]);
}

// A kind chosen and its boxes filled; the boxes it does not use are disabled and empty.
async function fill(page, kind, values) {
  await page.getByRole("button", { name: catalogue[kind - 1].caption, exact: true }).click();
  for (let slot = 1; slot <= 10; ++slot) {
    const box = page.locator(`#slot-${slot}`);
    if (slot < 10 && slot > catalogue[kind - 1].count) {
      assert.ok(await box.isDisabled(), `kind ${kind} slot ${slot}`);
      assert.equal(await box.inputValue(), "", `kind ${kind} slot ${slot}`);
    } else {
      await box.fill(values[slot - 1] ?? "");
    }
  }
}

test("every kind shows the catalogue's labels and help, and composes zentavo-line's line", async t => {
  const page = await openPage(t);
  for (const spec of catalogue) {
    const values = valuesFor(spec.kind);
    await fill(page, spec.kind, values);
    for (let slot = 1; slot <= spec.count; ++slot)
      assert.equal(await page.locator(`#label-${slot}`).textContent(), spec.labels[slot - 1], `kind ${spec.kind} slot ${slot}`);
    // Every box carries its current label as its accessible name.
    await page.getByLabel(spec.labels[0], { exact: true }).first().waitFor();
    const described = lineInChinese("--describe", String(spec.kind)).toString();
    // The help as the window shows it; --describe prints its lines indented as one.
    const lines = text => text.split("\n").map(line => line.trim()).filter(Boolean).join("\n");
    assert.ok(lines(described).includes(lines(await page.locator("#help").textContent())), `help of kind ${spec.kind}`);
    await page.locator("#slot-10").fill("a remark that never reaches the line");
    await page.getByRole("button", { name: "生成代码" }).click();
    const expected = line("--encoding", "utf-8", "--line-ends", "lf", "--", spec.keyword, ...values).toString().replace(/\n$/, "");
    assert.equal(await page.getByLabel("产生的代码").inputValue(), expected, `line of kind ${spec.kind}`);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected, `clipboard for kind ${spec.kind}`);
    assert.match(await page.locator("#status").textContent(), /^代码已复制到粘贴板!!!/);
  }
  assert.equal(await page.locator("#lines li").count(), 22);
  // The buttons stand in the window's rows, as its template places them.
  const rows = await page.locator("#kinds .kind-row").evaluateAll(divs => divs.map(div => [...div.querySelectorAll("button")].map(b => b.textContent)));
  assert.deepEqual(rows.map(row => row.length), [9, 7, 6]);
  assert.deepEqual(rows[0].slice(0, 3), ["方块", "物品", "工具"]);
  assert.deepEqual(rows[2].slice(-2), ["物品名字重定义", "物品贴图重定义"]);
});

test("a line of every kind saved in GBK and in UTF-8 is zentavo-line's batch of the same table", async t => {
  const page = await openPage(t);
  const rows = [];
  for (const spec of catalogue) {
    const values = valuesFor(spec.kind).map(v => v.slice(0, 40));
    values[0] = values[0] + "€";
    await fill(page, spec.kind, values);
    await page.getByRole("button", { name: "生成代码" }).click();
    rows.push([spec.keyword, ...values].join("\t"));
  }
  fs.writeFileSync(path.join(work, "all.tsv"), rows.join("\n") + "\n");
  for (const [encoding, ends] of [["gbk", "crlf"], ["utf-8", "lf"]]) {
    await page.getByRole("combobox", { name: "编码" }).selectOption(encoding);
    await page.getByRole("combobox", { name: "换行" }).selectOption(ends === "crlf" ? "CR LF" : "LF");
    const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
    const saved = fs.readFileSync(await download.path());
    const expected = line("--encoding", encoding, "--line-ends", ends, "--batch", path.join(work, "all.tsv"));
    assert.ok(saved.equals(expected), `${encoding}: ${saved.subarray(0, 80).toString("hex")} against ${expected.subarray(0, 80).toString("hex")}`);
  }
  // A character GBK cannot hold is named, and nothing is downloaded.
  await fill(page, 20, ["264", "한국"]);
  await page.getByRole("button", { name: "生成代码" }).click();
  await page.getByRole("combobox", { name: "编码" }).selectOption("gbk");
  let downloaded = false;
  page.once("download", () => { downloaded = true; });
  await page.getByRole("button", { name: "下载" }).click();
  assert.match(await page.locator("#status").textContent(), /第 23 行第 9 个字符“한”\(U\+D55C\)/);
  assert.equal(downloaded, false);
});

// The findings shown once the page's check of its file is done.
async function shownFindings(page) {
  await page.waitForSelector('#lines[aria-busy="false"]');
  return page.locator("#lines li").evaluateAll(rows => rows.flatMap(row =>
    [...row.querySelectorAll(".finding")].map(finding => `${row.querySelector(".number").textContent}: ${finding.textContent}`)));
}

// The findings that zentavo-line --check gives a file, as the page shows them.
// The file is checked alone in a folder of its own: beside others, the checker reads them as the game would.
function checkFindings(original) {
  const file = path.join(fs.mkdtempSync(path.join(work, "alone-")), path.basename(original));
  fs.copyFileSync(original, file);
  let out;
  try { out = lineInChinese("--check", file).toString(); } catch (failure) { out = failure.stdout.toString(); }
  // The page says a finding in its words beside its line's number: "3: 错误：…".
  const severity = { error: "错误", warning: "警告", note: "提示" };
  return out.split("\n").map(row => row.slice(file.length + 1).match(/^(\d+):\d+: (error|warning|note): (.*)$/))
            .filter(Boolean).map(([, number, level, text]) => `${number}: ${severity[level]}：${text}`);
}

test("opened files in GBK and UTF-16 show the checker's findings at their lines; an edit saves as expected", async t => {
  const page = await openPage(t);
  const gbk = path.join(work, "gbk.qova"), utf16 = path.join(work, "utf16.qova");
  const text = "tool material,RUBY,2,500,7.0,3,10\r\nblock,红宝石块,600,stone,3.0,5.0,0.5,ruby,,\r\nfule,1,2\r\ntool,镐,4001,p,pickax,SAPPHIRE\r\n";
  fs.writeFileSync(gbk, execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: text }));
  fs.writeFileSync(utf16, Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(text, "utf16le")]));
  // The game reads no UTF-16: a new file is never offered it, a UTF-16 file is, to keep it.
  const offered = () => page.locator("#encoding option").evaluateAll(options => options.map(option => option.value));
  assert.deepEqual(await offered(), ["utf-8", "utf-8-bom", "gbk"]);
  for (const file of [gbk, utf16]) {
    await page.locator("#open-input").setInputFiles(file);
    await page.waitForFunction(name => document.querySelector("#file-summary").textContent.startsWith(name), path.basename(file));
    const shown = await shownFindings(page);
    assert.deepEqual(shown, checkFindings(file), path.basename(file));
  }
  assert.deepEqual(await offered(), ["utf-8", "utf-8-bom", "gbk", "utf-16le"]);
  // Choose line 2 of the GBK file, change its material, put it back, save: GBK and CR LF, as it was.
  await page.locator("#open-input").setInputFiles(gbk);
  await page.locator("#line-2").click();
  assert.equal(await page.locator("#slot-3").inputValue(), "stone");
  await page.locator("#slot-3").fill("rock");
  await page.getByRole("button", { name: "放回所选行" }).click();
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  const expected = execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: text.replace("stone", "rock") });
  assert.ok(fs.readFileSync(await download.path()).equals(expected));
  // Lines move and go from the keyboard.
  await page.locator("#lines").focus();
  await page.keyboard.press("Alt+ArrowUp");
  await page.keyboard.press("Delete");
  assert.equal(await page.locator("#lines li").count(), 3);
});

test("the English switch changes the words around the catalogue and is remembered", async t => {
  const page = await openPage(t);
  // Before a kind is chosen, only the remark box takes text.
  for (let slot = 1; slot <= 9; ++slot) assert.ok(await page.locator(`#slot-${slot}`).isDisabled(), `slot ${slot}`);
  await page.getByRole("button", { name: "English / 中文" }).click();
  assert.equal(await page.locator("#kinds-heading").textContent(), "Kind");
  // Each kind by its English name, with the window's caption beside it; every control named in English.
  await page.getByRole("button", { name: "Custom furnace fuel 自定义熔炉燃料", exact: true }).click();
  assert.equal(await page.getByLabel("Furnace name", { exact: true }).count(), 1);
  assert.equal(await page.getByLabel("Burn time", { exact: true }).count(), 1);
  assert.equal(await page.getByLabel("Not used", { exact: true }).count(), 6);
  assert.match(await page.locator("#help").textContent(), /^Help:\n  This fuel works in custom furnaces only/);
  const names = await page.evaluate(() => [...document.querySelectorAll("button, select, input, textarea, [role=listbox], pre, ul")]
    .filter(element => !element.hidden && element.id !== "language" && !element.closest("#kinds"))
    .map(element => element.getAttribute("aria-label") || (element.labels && element.labels[0] ? element.labels[0].textContent : element.textContent)));
  for (const name of names) assert.doesNotMatch(name || "", /[\u4e00-\u9fff]/, `a control named in Chinese: ${name}`);
  await page.reload();
  await page.waitForSelector("body[data-ready]");
  assert.equal(await page.locator("#kinds-heading").textContent(), "Kind");
  await page.getByRole("button", { name: "English / 中文" }).click();
  assert.equal(await page.locator("#kinds-heading").textContent(), "项目");
});

test("lines that read both ways are read as zentavo-line reads them, and an ASCII file saves in the new file's encoding", async t => {
  const page = await openPage(t);
  const utf8 = path.join(work, "letters.qova"), broken = path.join(work, "broken.qova"), ascii = path.join(work, "ascii.qova");
  fs.writeFileSync(utf8, "item,钻石剑,300,d\nitem,Épée,301,e\nitem,Меч,302,s\nitem,Ωμέγα,303\n");
  fs.writeFileSync(broken, Buffer.concat([execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: "item,钻石,1,a\nitem,石" }),
                                          Buffer.from([0xFF]), Buffer.from(",2,b\n")]));
  for (const file of [utf8, broken]) {
    await page.locator("#open-input").setInputFiles(file);
    await page.waitForFunction(name => document.querySelector("#file-summary").textContent.startsWith(name), path.basename(file));
    assert.deepEqual(await shownFindings(page), checkFindings(file), path.basename(file));
  }
  await page.locator("#open-input").setInputFiles(utf8);
  await page.waitForFunction(() => document.querySelector("#file-summary").textContent.startsWith("letters"));
  assert.deepEqual(await page.locator("#lines .text").allTextContents(),
                   ["item,钻石剑,300,d", "item,Épée,301,e", "item,Меч,302,s", "item,Ωμέγα,303"]);
  assert.equal(await page.locator("#encoding").inputValue(), "utf-8");

  // ASCII alone shows no encoding: the file keeps its CR LF and takes GBK, as zentavo-line.exe -o does.
  fs.writeFileSync(ascii, "fuel,263,1600\r\n");
  await page.locator("#open-input").setInputFiles(ascii);
  await page.waitForFunction(() => document.querySelector("#file-summary").textContent.startsWith("ascii"));
  assert.equal(await page.locator("#encoding").inputValue(), "gbk");
  assert.equal(await page.locator("#line-ends").inputValue(), "crlf");
  await fill(page, 2, ["钻石剑", "300", "d"]);
  await page.getByRole("button", { name: "生成代码" }).click();
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  const expected = execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: "fuel,263,1600\r\nitem,钻石剑,300,d\r\n" });
  assert.ok(fs.readFileSync(await download.path()).equals(expected));
});

test("the working file keeps every byte, asks before it is replaced, and undoes every edit", async t => {
  const page = await openPage(t);
  const download = async () => {
    const [saved] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
    return fs.readFileSync(await saved.path());
  };
  const openFile = async file => {
    await page.locator("#open-input").setInputFiles(file);
    await page.waitForFunction(name => document.querySelector("#file-summary").textContent.startsWith(name), path.basename(file));
  };
  // A GBK file with a broken byte and mixed line ends, and a UTF-16 file without a mark: their own bytes back.
  const broken = path.join(work, "broken-bytes.qova"), utf16 = path.join(work, "no-mark.qova");
  const brokenBytes = Buffer.concat([execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: "item,钻石,1,a\r\nitem,石" }),
                                     Buffer.from([0xFF]), Buffer.from(",2,b\nfule,1\n")]);
  fs.writeFileSync(broken, brokenBytes);
  fs.writeFileSync(utf16, Buffer.from("item,钻石,1,a\r\nfuel,263,1600\r\n", "utf16le"));
  for (const [file, bytes] of [[broken, brokenBytes], [utf16, fs.readFileSync(utf16)]]) {
    await openFile(file);
    assert.ok((await download()).equals(bytes), path.basename(file));
  }
  // An edit keeps the broken line's bytes; the findings are the checker's of the saved bytes.
  await openFile(broken);
  await page.locator("#line-1").click();
  await page.locator("#slot-3").fill("7");
  await page.getByRole("button", { name: "放回所选行" }).click();
  const edited = await download();
  assert.ok(edited.subarray(edited.indexOf(0x0a) + 1).equals(brokenBytes.subarray(brokenBytes.indexOf(0x0a) + 1)));
  const savedCopy = path.join(work, "broken-bytes-saved.qova");
  fs.writeFileSync(savedCopy, edited);
  assert.deepEqual(await shownFindings(page), checkFindings(savedCopy));
  // A line the page cannot read opens as its own text, never as another line's values.
  await page.locator("#line-3").click();
  assert.equal(await page.locator("#raw").inputValue(), "fule,1");
  await page.locator("#raw").fill("fuel,1,2");
  await page.getByRole("button", { name: "放回所选行" }).click();
  assert.equal(await page.locator("#line-3 .text").textContent(), "fuel,1,2");
  // Every edit undoes, by the button and by Ctrl+Z outside the boxes, and redoes.
  await page.getByRole("button", { name: "撤销" }).click();
  assert.equal(await page.locator("#line-3 .text").textContent(), "fule,1");
  await page.getByRole("button", { name: "重做" }).click();
  await page.locator("#lines").focus();
  await page.keyboard.press("Delete");
  assert.equal(await page.locator("#lines li").count(), 2);
  await page.keyboard.press("Control+z");
  assert.equal(await page.locator("#lines li").count(), 3);
  // Unsaved lines: opening another file asks; no leaves them, yes replaces them, and undo brings them back.
  let asked = 0;
  page.once("dialog", dialog => { ++asked; dialog.dismiss(); });
  await page.locator("#open-input").setInputFiles(utf16);
  await page.waitForTimeout(200);
  assert.equal(asked, 1);
  assert.equal(await page.locator("#line-3 .text").textContent(), "fuel,1,2");
  page.once("dialog", dialog => { ++asked; dialog.accept(); });
  await openFile(utf16);
  assert.equal(await page.locator("#lines li").count(), 2);
  await page.getByRole("button", { name: "撤销" }).click();
  assert.equal(await page.locator("#line-3 .text").textContent(), "fuel,1,2");
  // A binary file is refused at once and changes nothing.
  const binary = path.join(work, "picture.png");
  fs.writeFileSync(binary, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 0x49, 0x48, 0x44, 0x52]));
  page.once("dialog", dialog => dialog.accept());
  await page.locator("#open-input").setInputFiles(binary);
  await page.waitForFunction(() => document.querySelector("#status").textContent.includes("不是文本文件"));
  assert.equal(await page.locator("#lines li").count(), 3);
});

test("a dropped file opens as 打开文件 opens it, a new file starts empty, and the download takes the name box's name", async t => {
  const page = await openPage(t);
  const dropped = path.join(work, "dropped.qova");
  fs.writeFileSync(dropped, "fuel,263,1600\r\n");
  const drop = async () => {
    const data = await page.evaluateHandle(bytes => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], "dropped.qova"));
      return transfer;
    }, [...fs.readFileSync(dropped)]);
    await page.dispatchEvent("main", "drop", { dataTransfer: data });
  };
  await drop();
  await page.waitForFunction(() => document.querySelector("#file-summary").textContent.startsWith("dropped.qova"));
  assert.equal(await page.locator("#file-name").inputValue(), "dropped.qova");
  // Unsaved lines: a drop asks first, as 打开文件 does.
  await fill(page, 11, ["264", "3200"]);
  await page.getByRole("button", { name: "生成代码" }).click();
  let asked = 0;
  page.once("dialog", dialog => { ++asked; dialog.dismiss(); });
  await drop();
  await page.waitForTimeout(200);
  assert.equal(asked, 1);
  assert.equal(await page.locator("#lines li").count(), 2);
  // The download is named by the box.
  await page.locator("#file-name").fill("我的定义.qova");
  const [saved] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  assert.equal(saved.suggestedFilename(), "我的定义.qova");
  // A new file: empty, in the new file's form.
  await page.getByRole("button", { name: "新文件" }).click();
  assert.equal(await page.locator("#lines li").count(), 0);
  assert.equal(await page.locator("#encoding").inputValue(), "gbk");
  await page.getByRole("button", { name: "撤销" }).click();
  assert.equal(await page.locator("#lines li").count(), 2);
});

// A file of these bytes opened through 打开文件, once its check is done.
async function openFileWith(page, name, bytes) {
  const file = path.join(work, name);
  fs.writeFileSync(file, bytes);
  await page.locator("#open-input").setInputFiles(file);
  await page.waitForFunction(shown => document.querySelector("#file-summary").textContent.startsWith(shown), name);
  await page.waitForSelector('#lines[aria-busy="false"]');
}

test("F8 and the buttons go from finding to finding, 查找 finds a line, and 查 ID fills the box that had focus", async t => {
  const page = await openPage(t);
  await openFileWith(page, "findings.qova", "fuel,263,1600\nfule,1\nfuel,264,1600\nitem,钻石剑,abc,sword\nfuel,265,1600\n");
  // Each puts the focus in the box at fault: the raw box of a line that reads as no kind's, the ID's box.
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.keyboard.press("F8");
  assert.equal(await page.locator('#lines li[aria-selected="true"] .number').textContent(), "2");
  assert.equal(await focused(), "raw");
  await page.getByRole("button", { name: "下一个问题 (F8)" }).click();
  assert.equal(await page.locator('#lines li[aria-selected="true"] .number').textContent(), "4");
  assert.equal(await focused(), "slot-2");
  await page.keyboard.press("Shift+F8");
  assert.equal(await page.locator('#lines li[aria-selected="true"] .number').textContent(), "2");
  assert.equal(await focused(), "raw");
  await page.locator("#find").fill("265");
  await page.locator("#find").press("Enter");
  assert.equal(await page.locator('#lines li[aria-selected="true"] .number').textContent(), "5");
  // The filter shows only the lines that hold a text, or that have a finding; arrows go through those.
  await page.locator("#filter").fill("FUEL");
  assert.deepEqual(await page.locator("#lines .number").allTextContents(), ["1", "3", "5"]);
  await page.locator("#filter").fill("");
  await page.locator("#findings-only").check();
  assert.deepEqual(await page.locator("#lines .number").allTextContents(), ["2", "4"]);
  await page.locator("#lines").focus();
  await page.keyboard.press("ArrowUp");
  assert.equal(await page.locator('#lines li[aria-selected="true"] .number').textContent(), "4");
  await page.locator("#findings-only").uncheck();
  assert.equal(await page.locator("#lines li").count(), 5);
  // Nothing found, and no finding left, each say so.
  await page.locator("#find").fill("zzz");
  await page.locator("#find").press("Enter");
  assert.equal(await page.locator("#status").textContent(), "没有找到“zzz”。");
  // An ID looked up by name goes in where the cursor was in the box that last had focus.
  await page.getByRole("button", { name: "新合成公式", exact: true }).click();
  await page.locator("#lookup").fill("diamond");
  await page.getByRole("button", { name: "264 diamond (Diamond)" }).click();
  assert.equal(await page.locator("#status").textContent(), "先点一下要填 ID 的框，再点查到的 ID。");
  await page.locator("#slot-2").fill("w=280 s=");
  await page.getByRole("button", { name: "264 diamond (Diamond)" }).click();
  assert.equal(await page.locator("#slot-2").inputValue(), "w=280 s=264");
  // A block is an item too: each number once; nothing found says so.
  await page.locator("#lookup").fill("diamond_ore");
  assert.deepEqual(await page.locator("#lookup-results button").allTextContents(), ["56 diamond_ore (Diamond Ore)"]);
  await page.locator("#lookup").fill("no such thing");
  assert.equal(await page.locator("#status").textContent(), "游戏里没有“no such thing”这个方块或物品。");
});

test("an edited line is never dropped: F8, a click and an arrow key keep it, or put it back when asked", async t => {
  const page = await openPage(t);
  const file = path.join(work, "drafts.qova");
  fs.writeFileSync(file, "fuel,263,1600\nfule,1\nfuel,264,1600\n");
  await page.locator("#open-input").setInputFiles(file);
  await page.waitForSelector('#lines[aria-busy="false"]');
  await page.locator("#line-1").click();
  await page.locator("#slot-2").fill("1700");
  const answer = reply => page.once("dialog", dialog => { assert.match(dialog.message(), /第 1 行改过了/); reply(dialog); });
  // Stay: F8 and a click on another line leave the boxes as they are.
  answer(dialog => dialog.dismiss());
  await page.keyboard.press("F8");
  answer(dialog => dialog.dismiss());
  await page.locator("#line-3").click();
  assert.equal(await page.locator("#slot-2").inputValue(), "1700");
  // An arrow key moves the choice, and the draft stays with its line, marked in the list.
  await page.locator("#lines").focus();
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.locator("#slot-2").inputValue(), "1700");
  assert.equal(await page.locator("#line-1 .draft-mark").count(), 1);
  // Choosing another kind asks too.
  answer(dialog => dialog.dismiss());
  await page.getByRole("button", { name: "物品", exact: true }).click();
  assert.equal(await page.locator("#slot-2").inputValue(), "1700");
  // Put back when asked: the change is in line 1, not in the line chosen, and it undoes.
  answer(dialog => dialog.accept());
  await page.keyboard.press("F8");
  assert.equal(await page.locator("#line-1 .text").textContent(), "fuel,263,1700");
  assert.equal(await page.locator("#line-3 .text").textContent(), "fuel,264,1600");
  assert.equal(await page.locator('#lines li[aria-selected="true"] .number').textContent(), "2");
  await page.getByRole("button", { name: "撤销" }).click();
  assert.equal(await page.locator("#line-1 .text").textContent(), "fuel,263,1600");
  // 放弃修改 brings the line's values back.
  await page.locator("#line-3").click();
  await page.locator("#slot-2").fill("1");
  await page.getByRole("button", { name: "放弃修改" }).click();
  assert.equal(await page.locator("#slot-2").inputValue(), "1600");
});

test("choosing a kind empties the boxes as the window does; the language keeps them", async t => {
  const page = await openPage(t);
  await fill(page, 1, ["红宝石块", "600", "rock", "3.0", "5.0", "0.5", "ruby", "", ""]);
  await page.locator("#slot-10").fill("a remark");
  await page.getByRole("button", { name: "生成代码" }).click();
  await page.getByRole("button", { name: "物品", exact: true }).click();
  for (let slot = 1; slot <= 10; ++slot) assert.equal(await page.locator(`#slot-${slot}`).inputValue(), "", `slot ${slot}`);
  assert.equal(await page.getByLabel("产生的代码").inputValue(), "");
  assert.equal(await page.locator("#status").textContent(), "换了项目：填写的参数已清空。");
  await page.locator("#slot-1").fill("红宝石");
  await page.getByRole("button", { name: "English / 中文" }).click();
  assert.equal(await page.locator("#slot-1").inputValue(), "红宝石");
});

test("findings as you type mark the box at fault, and a line with errors is still copied, with its findings", async t => {
  const page = await openPage(t);
  // A kind just chosen says nothing of its empty boxes; one typed in says what is wrong with it alone, and the
  // empty ones are said of once the line is generated.
  const invalid = () => page.locator("#slots input[aria-invalid=true]").evaluateAll(boxes => boxes.map(box => box.id));
  await page.getByRole("button", { name: catalogue[0].caption, exact: true }).click();
  assert.deepEqual(await invalid(), []);
  assert.equal(await page.locator("#typed-findings li").count(), 0);
  await page.locator("#slot-3").fill("stone");
  assert.deepEqual(await invalid(), ["slot-3"]);
  await page.getByRole("button", { name: "生成代码" }).click();
  assert.ok((await invalid()).length > 1, `the empty boxes too: ${await invalid()}`);
  await page.getByRole("button", { name: "撤销" }).click();
  await fill(page, 1, ["红宝石块", "600", "stone", "3.0", "5.0", "0.5", "ruby", "", ""]);
  const material = page.locator("#slot-3");
  assert.equal(await material.getAttribute("aria-invalid"), "true");
  const described = await page.locator(`#${await material.getAttribute("aria-describedby")}`).textContent();
  assert.match(described, /^警告：方块材质“stone”：应为 rock/);
  await material.fill("rock");
  assert.equal(await material.getAttribute("aria-invalid"), null);
  assert.equal(await page.locator("#typed-findings li").count(), 0);
  // A value too many: an error, and 生成代码 still copies it, saying so beside its findings.
  await page.locator("#slot-4").fill("5,0");
  assert.match(await page.locator("#typed-findings").textContent(), /错误：项目 1（block）有 9 个参数/);
  await page.getByRole("button", { name: "生成代码" }).click();
  assert.match(await page.locator("#status").textContent(), /^代码已复制到粘贴板!!! 已加到定义文件第 1 行。 这一行有问题/);
  assert.equal(await page.locator("#status").getAttribute("class"), "warned");
  // Mended and put back, then the same line once more after it, when asked: a second definition of its ID.
  await page.locator("#slot-4").fill("3.0");
  await page.getByRole("button", { name: "放回所选行" }).click();
  assert.equal(await page.locator("#typed-findings li").count(), 0);
  page.once("dialog", dialog => { assert.match(dialog.message(), /^框里是第 1 行，没有改过。再加一行一样的吗/); dialog.accept(); });
  await page.getByRole("button", { name: "生成代码" }).click();
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.match(await page.locator("#typed-findings").textContent(), /方块ID“600”被第二次定义；第一次在 第 1 行/);
});

test("carriage returns alone are never offered as line ends, and a file saved with them is split in one edit", async t => {
  const page = await openPage(t);
  assert.equal(await page.locator('#line-ends option[value="cr"]').count(), 0);
  const file = path.join(work, "cr.qova");
  fs.writeFileSync(file, "fuel,263,1600\rfule,1\rfuel,264,1600\r");
  await page.locator("#open-input").setInputFiles(file);
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.equal(await page.locator("#lines li").count(), 1);
  assert.equal(await page.locator("#cr-note").textContent(), "有 1 行里有单独的回车：游戏会把它们读成一行。");
  await page.getByRole("button", { name: "在单独的回车处分行" }).click();
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.deepEqual(await page.locator("#lines .text").allTextContents(), ["fuel,263,1600", "fule,1", "fuel,264,1600"]);
  assert.ok(await page.locator("#split-cr").isHidden());
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  assert.equal(fs.readFileSync(await download.path()).toString(), "fuel,263,1600\r\nfule,1\r\nfuel,264,1600\r\n");
  await page.getByRole("button", { name: "撤销" }).click();
  assert.equal(await page.locator("#lines li").count(), 1);
});

test("in English, findings name English labels and the game's words", async t => {
  const page = await openPage(t);
  await page.getByRole("button", { name: "English / 中文" }).click();
  const file = path.join(work, "english.qova");
  fs.writeFileSync(file, "block,b,600,stone,3,5,0.5,t,,\n");
  await page.locator("#open-input").setInputFiles(file);
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.match(await page.locator("#lines .finding").first().textContent(), /^warning: Block material "stone": expected one of rock/);
  let english;
  try { english = line("--check", file).toString(); } catch (failure) { english = failure.stdout.toString(); }
  assert.ok(english.includes('warning: Block material "stone"'), english);
});

test("the grid shows what the checker finds about a pattern", async t => {
  const page = await openPage(t);
  await page.getByRole("button", { name: "新合成公式", exact: true }).click();
  const notes = async (pattern, settings) => {
    await page.locator("#slot-1").fill(pattern);
    await page.locator("#slot-2").fill(settings);
    return page.locator("#preview .grid-note").allTextContents();
  };
  assert.deepEqual(await notes("' ws'-'w s'-' ws'", "w=280 s=287"), []);
  for (const [pattern, settings, words] of [
    ["'ab'-'ab'-'ab'-'ab'", "a=1 b=2", /应为用 - 连接的 1 到 3 行/],  // a fourth row
    ["'abcd'", "a=1 b=2 c=3 d=4", /应为用 - 连接的 1 到 3 行/],         // a fourth column
    ["'石 '", "", /应为用 - 连接的 1 到 3 行/],                          // a letter beyond ASCII
    ["ws-w s", "w=280 s=287", /应为用 - 连接的 1 到 3 行/],              // no quotes
    ["' wx'", "w=280", /字母“x”没有设置/],                               // a letter without a setting
  ]) {
    const shown = await notes(pattern, settings);
    assert.ok(shown.some(note => words.test(note)), `${pattern}: ${shown}`);
  }
  // A Chinese letter shows as itself.
  await notes("'石 '", "");
  assert.equal(await page.locator("#preview td").first().textContent(), "石");
});

test("at phone width nothing is wider than the screen, and on a dark screen text and selection stand out", async t => {
  // The contrast of a text against what lies behind it, from the styles (WCAG's formula).
  const contrasts = async page => page.evaluate(() => {
    const rgb = text => text.match(/[\d.]+/g).map(Number);
    const luminance = ([r, g, b]) => [r, g, b].map(c => c / 255).map(c => c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4)
      .reduce((sum, c, k) => sum + c * [0.2126, 0.7152, 0.0722][k], 0);
    // What lies behind: every translucent background laid over the opaque one below it.
    const behind = element => {
      const layers = [];
      let base = null;
      for (let at = element; at && !base; at = at.parentElement) {
        const color = rgb(getComputedStyle(at).backgroundColor);
        if (color.length < 4 || color[3] >= 1) base = color.slice(0, 3);
        else if (color[3] > 0) layers.push(color);
      }
      base ??= matchMedia("(prefers-color-scheme: dark)").matches ? [18, 18, 18] : [255, 255, 255];
      return layers.reverse().reduce((under, [r, g, b, a]) => [r, g, b].map((c, k) => c * a + under[k] * (1 - a)), base);
    };
    return [...document.querySelectorAll("#lines .finding, #lines .text, #status, #help, label, h2, #file-summary")]
      .filter(element => element.textContent.trim())
      .map(element => {
        const [a, b] = [luminance(rgb(getComputedStyle(element).color)), luminance(behind(element))];
        return { what: element.className || element.id || element.tagName, ratio: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05) };
      });
  });
  const file = path.join(work, "screens.qova");
  fs.writeFileSync(file, "block,b,600,stone,3,5,0.5,t,,\nfule,1\nfuel,263,+1600\n");
  for (const [name, options] of [["phone", { viewport: { width: 390, height: 900 } }], ["dark", { colorScheme: "dark" }]]) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    t.after(() => context.close());
    await page.goto(pageUrl);
    await page.waitForSelector("body[data-ready]");
    await page.locator("#open-input").setInputFiles(file);
    await page.waitForSelector('#lines[aria-busy="false"]');
    await page.getByRole("button", { name: "方块", exact: true }).click();
    await page.locator("#slot-1").fill("' ws'-'w s'-' ws'");
    // The line typed is asked about before another is chosen: added, it is kept.
    page.once("dialog", dialog => dialog.accept());
    await page.locator("#line-2").click();
    await page.screenshot({ path: path.join(work, `${name}.png`), fullPage: true });
    const width = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(width[0] <= width[1], `${name}: the page is ${width[0]} px wide on a screen of ${width[1]}`);
    // Both schemes: every text against what lies behind it, the chosen row's findings too.
    for (const { what, ratio } of await contrasts(page)) assert.ok(ratio >= 4.5, `${name}: ${what}: contrast ${ratio.toFixed(2)}`);
    if (name === "phone") {
      // No finding is cut, the kinds take at most half the screen, and a kind's unused boxes are not shown.
      const cut = await page.locator("#lines .finding").evaluateAll(all => all.filter(f => f.scrollWidth > f.clientWidth + 1).map(f => f.textContent));
      assert.deepEqual(cut, []);
      const [kinds, screen] = await page.evaluate(() => [document.querySelector("#kinds").getBoundingClientRect().height, innerHeight]);
      assert.ok(kinds <= screen / 2, `the kinds take ${kinds} px of ${screen}`);
      await page.getByRole("button", { name: "物品", exact: true }).click();
      assert.ok(await page.locator("#slot-4").isHidden());
      assert.ok(await page.locator("#label-4").isHidden());
    }
    if (name === "dark") {
      // The chosen line stands out from the others.
      const [chosen, other] = await page.evaluate(() => ["#line-2", "#line-1"].map(id => getComputedStyle(document.querySelector(id)).backgroundColor));
      assert.notEqual(chosen, other);
    }
  }
});

// A .minecraft folder as a player has it: the mod's zip, a resource pack that options.txt enables and
// one it does not, songs, the game's Chinese names (its asset index and the lang file it names by hash),
// files in GBK and UTF-8, and worlds the page never reads.
function gameFolder() {
  const game = fs.mkdtempSync(path.join(work, "game-")), minecraft = path.join(game, ".minecraft");
  for (const folder of ["qova", "mods", "resourcepacks/Folder Pack/assets/qova/textures/items", "assets/records", "saves/World",
                        "assets/indexes", "assets/objects/3a"])
    fs.mkdirSync(path.join(minecraft, folder), { recursive: true });
  const zip = (file, names) => execFileSync("python3", ["-c",
    "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n    for name in sys.argv[2:]: z.writestr(name, b'png')",
    file, ...names]);
  zip(path.join(minecraft, "mods", "QOVA v1.2.zip"), ["assets/qova/textures/blocks/ruby_block.png", "assets/qova/textures/items/ruby.png"]);
  zip(path.join(minecraft, "resourcepacks", "Pack.zip"), ["assets/qova/textures/blocks/jade_block.png"]);
  fs.writeFileSync(path.join(minecraft, "resourcepacks", "Folder Pack", "assets", "qova", "textures", "items", "opal.png"), "png");
  fs.writeFileSync(path.join(minecraft, "options.txt"), 'lang:zh_CN\nresourcePacks:["Pack.zip"]\n');
  fs.writeFileSync(path.join(minecraft, "assets", "records", "calm.ogg"), "ogg");
  fs.writeFileSync(path.join(minecraft, "saves", "World", "level.dat"), "never read");
  const hash = "3ab1e2bfeaf3c4fa5d1a3adb12b8db6f5a4b3c2d";
  fs.writeFileSync(path.join(minecraft, "assets", "indexes", "1.7.10.json"),
                   JSON.stringify({ objects: { "minecraft/lang/zh_CN.lang": { hash, size: 60 } } }));
  fs.writeFileSync(path.join(minecraft, "assets", "objects", "3a", hash),
                   "tile.icePacked.name=浮冰\ntile.oreDiamond.name=钻石矿石\nitem.diamond.name=钻石\n");
  fs.writeFileSync(path.join(minecraft, "qova", "a-blocks.qova"), execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], {
    input: "block,红宝石块,600,rock,3.0,5.0,0.5,ruby_block,,\r\nblock,玉块,601,rock,3.0,5.0,0.5,jade_block,,\r\nblock,蛋白石块,602,rock,3.0,5.0,0.5,missing_block,,\r\ntool material,RUBY,2,500,7.0,3,10\r\n" }));
  fs.writeFileSync(path.join(minecraft, "qova", "b-items.qova"),
    "item,红宝石,4000,ruby\nitem,蛋白石,4001,opal\ntool,红宝石镐,4002,ruby,pickaxe,RUBI\nrecord,4003,calm,ruby\nrecord,4004,storm,ruby\nitem,又一个,600,ruby\nblock,冰,174,rock,3.0,5.0,0.5,ruby_block,,\n");
  return { game, minecraft };
}

test("a game folder opened through 打开文件夹 shows every file with zentavo-line --check's findings", async t => {
  const page = await openPage(t);
  const { game, minecraft } = gameFolder();
  await page.locator("#open-folder-input").setInputFiles(minecraft);
  await page.waitForSelector("#files button");
  // --check of the same folder, from beside it, names the files and the game folder as the page does.
  let out;
  try { out = execFileSync(zentavoLine, ["--game", ".minecraft", "--check", ".minecraft/qova"], { cwd: game, env: { ...process.env, LANG: "zh_CN.UTF-8", LC_ALL: "zh_CN.UTF-8" } }).toString(); }
  catch (failure) { out = failure.stdout.toString(); }
  const severity = { error: "错误", warning: "警告", note: "提示" };
  // What --check says of the game folder before its findings, the page says in the same words.
  const header = out.split("\n").slice(0, out.split("\n").findIndex(row => row.startsWith(".minecraft/qova/")));
  assert.match(header[0], /^游戏文件夹 \.minecraft：贴图在 mods\/QOVA v1\.2\.zip/);
  assert.deepEqual((await page.locator("#folder-note").textContent()).split("\n"), header);
  const buttons = await page.locator("#files button").allTextContents();
  assert.equal(buttons.length, 2);
  for (const name of ["a-blocks.qova", "b-items.qova"]) {
    const filePath = `.minecraft/qova/${name}`;
    const expected = out.split("\n").filter(row => row.startsWith(`${filePath}:`))
      .map(row => row.slice(filePath.length + 1).match(/^(\d+):\d+: (error|warning|note): (.*)$/)).filter(Boolean)
      .map(([, number, level, text]) => `${number}: ${severity[level]}：${text}`);
    await page.getByRole("button", { name: new RegExp(`^${name.replace(".", "\\.")}`) }).click();
    await page.waitForFunction(shown => document.querySelector("#file-summary").textContent.startsWith(shown), filePath);
    assert.deepEqual(await shownFindings(page), expected, name);
    assert.ok(expected.length > 0, name);
  }
  // The folder's totals, and each file's counts, in --check's words.
  assert.equal(await page.locator("#folder-totals").textContent(), out.trim().split("\n").at(-1));
  assert.match(buttons[0], /^a-blocks\.qova：\d+ 个错误，\d+ 个警告/);
  // The game's things by the game folder's Chinese names: in findings as --check says them, and looked up.
  assert.match(out, /ID 174 是游戏自己的 浮冰/);
  for (const query of ["钻石", "钻"]) {
    await page.locator("#lookup").fill(query);
    assert.equal(await page.locator("#lookup-results button").first().textContent(), query === "钻石" ? "264 diamond (钻石)" : "56 diamond_ore (钻石矿石)");
  }
  // A text file the game passes over, listed with what to do.
  fs.writeFileSync(path.join(minecraft, "qova", "c.qova.txt"), "fuel,263,1600\n");
  await page.locator("#open-folder-input").setInputFiles(minecraft);
  await page.waitForSelector("#files .not-read");
  assert.equal(await page.locator("#files .not-read").textContent(), "c.qova.txt：这个文件里有定义代码，但游戏只读取 .qova 文件：请把它改名为 c.qova");
  // Its note is counted, as --check counts it.
  let withNote;
  try { withNote = execFileSync(zentavoLine, ["--game", ".minecraft", "--check", ".minecraft/qova"], { cwd: game, env: { ...process.env, LANG: "zh_CN.UTF-8", LC_ALL: "zh_CN.UTF-8" } }).toString(); }
  catch (failure) { withNote = failure.stdout.toString(); }
  await page.waitForFunction(totals => document.querySelector("#folder-totals").textContent === totals, withNote.trim().split("\n").at(-1));
  assert.match(withNote.trim().split("\n").at(-1), /条提示$/);
  fs.rmSync(path.join(minecraft, "qova", "c.qova.txt"));
  // What Notepad makes of a name typed without .qova: the name the game reads is offered whole.
  fs.writeFileSync(path.join(minecraft, "qova", "notes.txt"), "fuel,263,1600\n");
  await page.locator("#open-folder-input").setInputFiles(minecraft);
  await page.waitForFunction(() => document.querySelector("#files .not-read")?.textContent.startsWith("notes.txt"));
  assert.equal(await page.locator("#files .not-read").textContent(), "notes.txt：这个文件里有定义代码，但游戏只读取 .qova 文件：请把它改名为 notes.qova");
  fs.rmSync(path.join(minecraft, "qova", "notes.txt"));
  // A resource pack that is no zip is named, and the rest is read.
  fs.writeFileSync(path.join(minecraft, "resourcepacks", "Pack.zip"), "not a zip at all");
  await page.locator("#open-folder-input").setInputFiles(minecraft);
  await page.waitForFunction(() => document.querySelector("#folder-note").textContent.includes("resourcepacks/Pack.zip: note: 没有读取：这不是 zip 文件"));
  assert.equal(await page.locator("#files button").count(), 2);
  // A folder without definition files says so.
  const empty = fs.mkdtempSync(path.join(work, "empty-"));
  fs.writeFileSync(path.join(empty, "notes.txt"), "only words\n");
  await page.locator("#open-folder-input").setInputFiles(empty);
  await page.waitForFunction(() => document.querySelector("#status").textContent === "这个文件夹里没有 .qova 文件。");
  // Opened at qova/, the page cannot see the game folder above it, and says so once.
  await page.locator("#open-folder-input").setInputFiles(path.join(minecraft, "qova"));
  await page.waitForFunction(() => document.querySelector("#folder-note").textContent.startsWith("note: 没有找到游戏文件夹（文件夹上面要有 mods）"));
});

test("textures show as pictures, from deflated and stored zip entries and a pack's folder; a missing or broken one says so", async t => {
  const page = await openPage(t);
  const game = fs.mkdtempSync(path.join(work, "pictures-")), minecraft = path.join(game, ".minecraft");
  for (const folder of ["qova", "mods", "resourcepacks/Folder/assets/qova/textures/items"]) fs.mkdirSync(path.join(minecraft, folder), { recursive: true });
  // Two-by-two PNGs of one colour each, made as any image program makes them; one entry deflated, one stored.
  execFileSync("python3", ["-c", `
import struct, sys, zlib, zipfile
def png(rgb):
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\\0" + bytes(rgb) * 2 for _ in range(2))
    return b"\\x89PNG\\r\\n\\x1a\\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("assets/qova/textures/items/red.png", png((255, 0, 0)), compress_type=zipfile.ZIP_DEFLATED)
    z.writestr("assets/qova/textures/items/green.png", png((0, 255, 0)), compress_type=zipfile.ZIP_STORED)
    z.writestr("assets/qova/textures/items/broken.png", b"no picture here", compress_type=zipfile.ZIP_DEFLATED)
open(sys.argv[2], "wb").write(png((0, 0, 255)))
`, path.join(minecraft, "mods", "QOVA v1.2.zip"), path.join(minecraft, "resourcepacks", "Folder", "assets", "qova", "textures", "items", "blue.png")]);
  fs.writeFileSync(path.join(minecraft, "options.txt"), 'resourcePacks:["Folder"]\n');
  fs.writeFileSync(path.join(minecraft, "qova", "items.qova"), "item,Red,4000,red\nitem,Green,4001,green\nitem,Blue,4002,blue\nitem,Broken,4003,broken\nitem,Gone,4004,gone\nfuel,263,1600\n");
  await page.locator("#open-folder-input").setInputFiles(minecraft);
  await page.waitForFunction(() => document.querySelectorAll("#lines canvas.thumb[data-drawn]").length === 4);
  const pixels = await page.evaluate(() => [...document.querySelectorAll("#lines li")].map(row => {
    const canvas = row.querySelector("canvas.thumb");
    if (!canvas) return row.querySelector(".thumb.missing") ? "missing" : "none";
    return canvas.dataset.drawn === "yes" ? [...canvas.getContext("2d").getImageData(16, 16, 1, 1).data].join(",") : "no picture";
  }));
  assert.deepEqual(pixels, ["255,0,0,255", "0,255,0,255", "0,0,255,255", "no picture", "missing", "none"]);
  // The loaded line's texture beside its boxes.
  await page.locator("#line-2").click();
  await page.waitForFunction(() => document.querySelector("#picture").dataset.drawn === "yes");
  assert.equal(await page.evaluate(() => [...document.querySelector("#picture").getContext("2d").getImageData(32, 32, 1, 1).data].join(",")), "0,255,0,255");
});

test("a folder's files keep their own undo, and only the files changed are downloaded: one as itself, several as one zip", async t => {
  const page = await openPage(t);
  const { minecraft } = gameFolder();
  await page.locator("#open-folder-input").setInputFiles(minecraft);
  await page.waitForFunction(() => document.querySelector("#file-summary").textContent.startsWith(".minecraft/qova/a-blocks.qova"));
  await page.waitForSelector('#lines[aria-busy="false"]');
  const fileButton = name => page.getByRole("button", { name: new RegExp(`^${name.replace(".", "\\.")}`) });
  // Nothing changed: nothing written.
  await page.getByRole("button", { name: "下载" }).click();
  assert.equal(await page.locator("#status").textContent(), "没有改过的文件：什么也没有写。");
  // a-blocks.qova (GBK, CR LF): line 3 deleted. b-items.qova (UTF-8, LF): line 1 deleted.
  await page.locator("#line-3").click();
  await page.getByRole("button", { name: "删除" }).click();
  await fileButton("b-items.qova").click();
  await page.waitForFunction(() => document.querySelector("#file-summary").textContent.startsWith(".minecraft/qova/b-items.qova"));
  await page.locator("#line-1").click();
  await page.getByRole("button", { name: "删除" }).click();
  // Back to a-blocks.qova: its own undo brings its line back, and b-items.qova keeps its change.
  await fileButton("a-blocks.qova").click();
  await page.waitForFunction(() => document.querySelector("#file-summary").textContent.startsWith(".minecraft/qova/a-blocks.qova"));
  assert.equal(await page.locator("#lines li").count(), 3);
  await page.getByRole("button", { name: "撤销" }).click();
  assert.equal(await page.locator("#lines li").count(), 4);
  await page.getByRole("button", { name: "重做" }).click();
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.match(await fileButton("b-items.qova").textContent(), /（改过）/);
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  assert.equal(download.suggestedFilename(), "qova.zip");
  const zipped = await download.path();
  const entries = JSON.parse(execFileSync("python3", ["-c",
    "import json, sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\nprint(json.dumps({i.filename: z.read(i).hex() for i in z.infolist()}))", zipped]).toString());
  const a = fs.readFileSync(path.join(minecraft, "qova", "a-blocks.qova")), b = fs.readFileSync(path.join(minecraft, "qova", "b-items.qova"));
  const withoutLine = (bytes, ends, index) => Buffer.from(bytes.toString("latin1").split(ends).filter((_, k) => k !== index).join(ends), "latin1");
  assert.deepEqual(Object.keys(entries), ["a-blocks.qova", "b-items.qova"]);
  assert.ok(Buffer.from(entries["a-blocks.qova"], "hex").equals(withoutLine(a, "\r\n", 2)));
  assert.ok(Buffer.from(entries["b-items.qova"], "hex").equals(withoutLine(b, "\n", 0)));
  // Saved: nothing left to write; one more change downloads that file as itself.
  await page.locator("#line-1").click();
  await page.getByRole("button", { name: "删除" }).click();
  const [single] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  assert.equal(single.suggestedFilename(), "a-blocks.qova");
});

// The picker's API works from a page served by a loopback server (from file:// the origin's private
// file system is refused): a folder there stands for the player's, as the picker would give it.
test("saved in place through the picker: only the changed file is rewritten, and a failed write leaves every file as it was", async t => {
  const http = require("node:http");
  const server = http.createServer((request, response) => {
    response.setHeader("content-type", "text/html; charset=utf-8");
    response.end(fs.readFileSync(pagePath));
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  t.after(() => server.close());
  const context = await browser.newContext();
  t.after(() => context.close());
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.showDirectoryPicker = async () => (await navigator.storage.getDirectory()).getDirectoryHandle(".minecraft");
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector("body[data-ready]");
  await page.evaluate(async files => {
    const game = await (await navigator.storage.getDirectory()).getDirectoryHandle(".minecraft", { create: true });
    const qova = await game.getDirectoryHandle("qova", { create: true });
    await game.getDirectoryHandle("saves", { create: true });
    for (const [name, text] of files) {
      const stream = await (await qova.getFileHandle(name, { create: true })).createWritable();
      await stream.write(text);
      await stream.close();
    }
  }, [["a.qova", "fuel,263,1600\r\nfule,1\r\n"], ["b.qova", "item,b,4000,b\n"]]);
  const read = () => page.evaluate(async () => {
    const qova = await (await (await navigator.storage.getDirectory()).getDirectoryHandle(".minecraft")).getDirectoryHandle("qova");
    const out = {};
    for (const name of ["a.qova", "b.qova"]) {
      const file = await (await qova.getFileHandle(name)).getFile();
      out[name] = { text: await file.text(), modified: file.lastModified };
    }
    return out;
  });
  const before = await read();
  await page.getByRole("button", { name: "打开文件夹" }).click();
  await page.waitForFunction(() => document.querySelector("#file-summary").textContent.startsWith(".minecraft/qova/a.qova"));
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.ok(await page.locator("#save-folder").isVisible());
  // Line 2 of a.qova mended in its own text, Enter puts it back, and the folder is saved.
  await page.locator("#line-2").click();
  await page.locator("#raw").fill("fuel,264,1600");
  await page.locator("#raw").press("Enter");
  await page.getByRole("button", { name: "保存到文件夹" }).click();
  await page.waitForFunction(() => document.querySelector("#status").textContent.startsWith("已保存 1 个文件"));
  const after = await read();
  assert.equal(after["a.qova"].text, "fuel,263,1600\r\nfuel,264,1600\r\n");
  assert.deepEqual(after["b.qova"], before["b.qova"]);
  // A folder the browser cannot list is named with why, and the open folder stays.
  await page.evaluate(() => {
    window.showDirectoryPicker = async () => ({ kind: "directory", name: "locked", entries: () => ({ [Symbol.asyncIterator]: () => ({ next: async () => { throw new Error("access denied"); } }) }),
                                               getDirectoryHandle: async () => { throw new Error("access denied"); } });
  });
  await page.getByRole("button", { name: "打开文件夹" }).click();
  await page.waitForFunction(() => document.querySelector("#status").textContent.startsWith("无法读取文件夹 locked"));
  assert.equal(await page.locator("#status").textContent(), "无法读取文件夹 locked：access denied。");
  assert.equal(await page.locator("#files button").count(), 2);
  // A write that fails: the file stays as it was, the page's copy too, still marked changed.
  await page.evaluate(() => {
    FileSystemFileHandle.prototype.createWritable = async () => ({
      write: async () => { throw new Error("disk full"); }, close: async () => {}, abort: async () => {},
    });
  });
  await page.locator("#line-1").click();
  await page.locator("#slot-2").fill("1700");
  await page.getByRole("button", { name: "放回所选行" }).click();
  await page.getByRole("button", { name: "保存到文件夹" }).click();
  await page.waitForFunction(() => document.querySelector("#status").textContent.startsWith("没有写入"));
  assert.equal(await page.locator("#status").textContent(), "没有写入 .minecraft/qova/a.qova：disk full。这个文件和网页里的内容都没有变。");
  assert.deepEqual(await read(), after);
  assert.match(await page.locator("#files button").first().textContent(), /（改过）/);
  assert.equal(await page.locator("#line-1 .text").textContent(), "fuel,263,1700");
});

// axe-core's rules (WCAG 2.2 A and AA, and its best practices) in every state a player meets, light and dark,
// Chinese and English, desktop and phone. The page's content-security policy refuses an added script tag, so
// axe runs through evaluate.
test("axe finds nothing wrong in any state, theme, language or width", async () => {
  const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  const { minecraft } = gameFolder();
  const found = [];
  for (const colorScheme of ["light", "dark"])
    for (const [width, height] of [[1280, 800], [390, 844]])
      for (const english of [false, true]) {
        const context = await browser.newContext({ colorScheme, viewport: { width, height } });
        const page = await context.newPage();
        await page.goto(pageUrl);
        await page.waitForSelector("body[data-ready]");
        if (english) await page.locator("#language").click();
        const audit = async state => {
          const violations = await page.evaluate(source => {
            // eslint-disable-next-line no-eval
            (0, eval)(source);
            return window.axe.run(document, { resultTypes: ["violations"] })
              .then(results => results.violations.map(v => `${v.id} (${v.impact}): ${v.nodes.map(n => n.target.join(" ")).join(", ")}`));
          }, axeSource);
          for (const violation of violations) found.push(`${colorScheme} ${width}px ${english ? "en" : "zh"}, ${state}: ${violation}`);
        };
        await audit("first load");
        await page.locator("#kinds button").first().click();
        await audit("a kind chosen");
        await page.locator("#open-folder-input").setInputFiles(minecraft);
        await page.waitForSelector("#files button");
        await audit("a folder open");
        await page.locator("#lines li").first().click();
        await audit("a line chosen");
        await context.close();
      }
  assert.deepEqual(found, []);
});

// Lighthouse's desktop audit of the page served as a host would serve it (on 127.0.0.1, offline, in Debian's
// Chromium): accessibility and best practices whole, and what a search engine needs.
test("Lighthouse: accessibility 100, best practices 100, SEO at least 90", async () => {
  const served = fs.mkdtempSync(path.join(work, "served-"));
  fs.copyFileSync(pagePath, path.join(served, "index.html"));
  const { spawn } = require("node:child_process");
  const net = require("node:net");
  const port = await new Promise(resolve => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
  });
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", served], { stdio: "ignore" });
  try {
    const report = path.join(work, "lighthouse.json");
    for (let tries = 0; ; ++tries) {
      try {
        execFileSync(path.join(__dirname, "node_modules/.bin/lighthouse"),
                     [`http://127.0.0.1:${port}/index.html`, "--preset=desktop", "--quiet", "--output=json", `--output-path=${report}`,
                      "--only-categories=accessibility,best-practices,seo", "--chrome-flags=--headless=new --no-sandbox"],
                     { env: { ...process.env, CHROME_PATH: "/usr/bin/chromium" }, timeout: 120000, stdio: "ignore" });
        break;
      } catch (failure) {
        if (tries >= 20 || failure.signal) throw failure;  // the server still starting: tried again
        await new Promise(resolve => setTimeout(resolve, 100));
      }
    }
    const { categories, audits } = JSON.parse(fs.readFileSync(report, "utf8"));
    const failing = Object.entries(audits).filter(([, audit]) => audit.score !== null && audit.score < 1 &&
                                                  audit.scoreDisplayMode === "binary").map(([id]) => id);
    assert.equal(categories.accessibility.score, 1, `failing: ${failing}`);
    assert.equal(categories["best-practices"].score, 1, `failing: ${failing}`);
    assert.ok(categories.seo.score >= 0.9, `SEO ${categories.seo.score}; failing: ${failing}`);
  } finally {
    server.kill();
  }
});

// The 22 kinds are one stop of the Tab key, a labelled toolbar: arrows, Home and End go from kind to kind, and
// Tab comes back to the kind last focused.
test("the kinds are one tab stop, with arrow keys between them", async t => {
  const page = await openPage(t);
  const toolbar = page.getByRole("toolbar", { name: "项目" });
  assert.equal(await toolbar.getByRole("button").count(), 22);
  await page.locator("#language").focus();
  await page.keyboard.press("Tab");
  const focused = () => page.evaluate(() => document.activeElement.textContent);
  assert.equal(await focused(), catalogue[0].caption);
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.closest("#kinds")), null, "one Tab leaves the kinds");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowRight");
  const third = await focused();
  await page.keyboard.press("Enter");
  assert.equal(await page.locator("#kinds button[aria-pressed=true]").textContent(), third);
  await page.keyboard.press("End");
  assert.equal(await focused(), await page.locator("#kinds button").last().textContent());
  await page.keyboard.press("ArrowRight");
  assert.equal(await focused(), catalogue[0].caption, "the arrows go round");
  // Away and back: Tab reaches the kind last focused, as in any toolbar.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(), catalogue[0].caption);
});

// The status says what each action did, a delete, a move, an undo and a redo too, and when there was nothing to do.
test("the status says what each action did", async t => {
  const page = await openPage(t);
  await openFileWith(page, "three.qova", "fuel,263,1600\nfuel,264,1600\nfuel,265,1600\n");
  const status = async () => [await page.locator("#status").textContent(), await page.locator("#status").getAttribute("class")];
  await page.locator("#line-2").click();
  await page.getByRole("button", { name: "删除" }).click();
  assert.deepEqual(await status(), ["已删除第 2 行（可以撤销）。", ""]);
  await page.getByRole("button", { name: "撤销" }).click();
  assert.deepEqual(await status(), ["已撤销。", ""]);
  await page.getByRole("button", { name: "重做" }).click();
  assert.deepEqual(await status(), ["已重做。", ""]);
  await page.locator("#lines").focus();
  await page.keyboard.press("Control+Y");
  assert.deepEqual(await status(), ["没有可以重做的修改。", "refused"]);
  await page.locator("#line-1").click();
  await page.getByRole("button", { name: "下移" }).click();
  assert.deepEqual(await status(), ["已把第 1 行移到第 2 行。", ""]);
  assert.equal(await page.locator("#lines li").count(), 2);
  // A download says where the file goes for the game to read it.
  await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  assert.match((await status())[0], /^已下载 three\.qova：把它放进 \.minecraft\/qova 文件夹/);
  // Counts in the core's words: one line, not "1 lines".
  await page.getByRole("button", { name: "English / 中文" }).click();
  page.once("dialog", dialog => dialog.accept());
  await openFileWith(page, "one.qova", "fuel,263,1600\n");
  assert.equal((await status())[0], "Opened one.qova: 1 line.");
});

// A byte-order mark the game reads as part of the first keyword is dropped in one visible step: UTF-8 and UTF-8
// with a mark are choices of their own.
test("UTF-8 with and without a byte-order mark are choices of their own, and the mark goes in one step", async t => {
  const page = await openPage(t);
  await openFileWith(page, "marked.qova", "\uFEFFfuel,263,1600\nfuel,264,1600\n");
  const menu = page.getByRole("combobox", { name: "编码" });
  assert.deepEqual(await menu.locator("option").allTextContents(), ["UTF-8", "UTF-8（带 BOM）", "GBK（代码页 936）"]);
  assert.equal(await menu.inputValue(), "utf-8-bom");
  assert.ok((await shownFindings(page)).some(finding => finding.startsWith("1: 错误")), "the mark is a finding");
  await menu.selectOption("utf-8");
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.deepEqual(await shownFindings(page), []);
  const [saved] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "下载" }).click()]);
  assert.equal(fs.readFileSync(await saved.path()).toString("hex"), Buffer.from("fuel,263,1600\nfuel,264,1600\n").toString("hex"));
  // One step, undone as one.
  await page.getByRole("button", { name: "撤销" }).click();
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.equal(await menu.inputValue(), "utf-8-bom");
});

// One editor at a time, and nothing typed is lost: a new line typed is asked about before a row replaces it;
// a raw line loaded hides the kind boxes and the line they made; with a line picked, the main button puts it
// back, or asks before adding it again; undo and redo keep the boxes in step, and a line is never its own
// duplicate.
test("nothing typed is lost, one editor shows at a time, and the main button follows the line picked", async t => {
  const page = await openPage(t);
  await openFileWith(page, "editors.qova", "fuel,263,1600\nfule,1\n");
  await page.getByRole("button", { name: catalogue.find(spec => spec.keyword === "fuel").caption, exact: true }).click();
  await page.locator("#slot-1").fill("264");
  await page.locator("#slot-2").fill("800");
  const dialogs = [];
  page.once("dialog", dialog => { dialogs.push(dialog.message()); dialog.dismiss(); });
  await page.locator("#line-1").click();
  assert.match(dialogs[0], /^框里新填的一行还没有生成/);
  assert.equal(await page.locator("#slot-1").inputValue(), "264", "stayed: the typed line is kept");
  page.once("dialog", dialog => dialog.accept());
  await page.locator("#line-1").click();
  assert.equal(await page.locator("#line-3 .text").textContent(), "fuel,264,800", "added before line 1 was loaded");
  assert.equal(await page.locator("#slot-1").inputValue(), "263");
  // The raw line: only its own box shows.
  await page.locator("#line-2").click();
  assert.ok(await page.locator("#raw").isVisible());
  assert.ok(await page.locator("#slot-1").isHidden());
  assert.equal(await page.getByLabel("产生的代码").inputValue(), "");
  // The main button puts a changed line back.
  await page.locator("#raw").fill("fuel,1,2");
  await page.getByRole("button", { name: "生成代码" }).click();
  assert.equal(await page.locator("#line-2 .text").textContent(), "fuel,1,2");
  assert.equal(await page.locator("#lines li").count(), 3);
  // Unchanged, it asks; no adds nothing.
  await page.locator("#line-1").click();
  page.once("dialog", dialog => { dialogs.push(dialog.message()); dialog.dismiss(); });
  await page.getByRole("button", { name: "生成代码" }).click();
  assert.match(dialogs.at(-1), /^框里是第 1 行，没有改过/);
  assert.equal(await page.locator("#lines li").count(), 3);
  // Undo and redo of a put-back: the boxes follow the line, which is no duplicate of itself.
  await page.locator("#slot-2").fill("1700");
  await page.getByRole("button", { name: "放回所选行" }).click();
  await page.getByRole("button", { name: "撤销" }).click();
  assert.equal(await page.locator("#slot-2").inputValue(), "1600");
  await page.getByRole("button", { name: "重做" }).click();
  assert.equal(await page.locator("#slot-2").inputValue(), "1700");
  await page.waitForSelector('#lines[aria-busy="false"]');
  assert.equal(await page.locator("#typed-findings li").count(), 0, await page.locator("#typed-findings").textContent());
});

// Rows grow to hold a wrapped line and its findings at every width, and the list still places every row: the
// last of many tall rows is reached at the end, and a row chosen far down is in view.
test("rows hold whole lines and findings at phone width, and the list places rows of every height", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready]");
  const long = `block,${"宝石".repeat(40)},600,rock,3.0,5.0,0.5,${"x".repeat(120)},,`;
  const text = Array.from({ length: 3000 }, (_, k) => k === 4 ? "block,石,700,rock,3.0,5.0,abc,stone,," : k % 3 ? `fuel,${263 + k},1600` : long.replace("600", String(600 + k)))
    .join("\n") + "\n";
  await openFileWith(page, "tall.qova", text);
  const cut = await page.locator("#lines li").evaluateAll(rows => rows.filter(row =>
    [...row.querySelectorAll(".text, .findings")].some(part => part.scrollWidth > part.clientWidth + 1 || part.scrollHeight > part.clientHeight + 1))
    .map(row => row.id));
  assert.deepEqual(cut, []);
  const first = page.locator("#line-1");
  assert.ok((await first.boundingBox()).height > 60, "a long line's row grows");
  // A tap on a row with a finding brings the box at fault into the screen. It lands even when the list draws
  // its rows again between press and release (as it does when it scrolls or measures them).
  await page.locator("#line-5").scrollIntoViewIfNeeded();
  const row5 = await page.locator("#line-5").boundingBox();
  await page.mouse.move(row5.x + 20, row5.y + 5);
  await page.mouse.down();
  await page.locator("#lines").evaluate(list => new Promise(done => {
    list.dispatchEvent(new Event("scroll"));
    requestAnimationFrame(() => requestAnimationFrame(done));
  }));
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelector('#lines li[aria-selected="true"] .number')?.textContent === "5",
                             null, { timeout: 5000 }).catch(() => assert.fail("line 5 chosen by a tap"));
  const fault = page.locator("#slots input[aria-invalid=true]").first();
  const box = await fault.boundingBox();
  assert.ok(box && Math.abs(box.y + box.height / 2 - 844 / 2) < 844 / 6, `the box at fault in the middle of the screen: ${JSON.stringify(box)}`);
  // The end of the list is the last line.
  await page.locator("#lines").evaluate(list => { list.scrollTop = list.scrollHeight; });
  await page.waitForSelector("#line-3000");
  await page.locator("#lines").evaluate(list => { list.scrollTop = list.scrollHeight; });
  await page.waitForTimeout(100);
  const [listBox, lastBox] = [await page.locator("#lines").boundingBox(), await page.locator("#line-3000").boundingBox()];
  assert.ok(lastBox.y + lastBox.height <= listBox.y + listBox.height + 2 && lastBox.y >= listBox.y, "the last row in view at the end");
  // A row chosen by F8 far down comes into view.
  await page.locator("#lines").evaluate(list => { list.scrollTop = 0; });
  await page.locator("#find").fill("fuel,2262,");
  await page.locator("#find").press("Enter");
  const [list, chosen] = [await page.locator("#lines").boundingBox(), await page.locator('#lines li[aria-selected="true"]').boundingBox()];
  assert.equal(await page.locator('#lines li[aria-selected="true"] .number').textContent(), "2000");
  assert.ok(chosen && chosen.y >= list.y - 1 && chosen.y + chosen.height <= list.y + list.height + 2,
            `the row found is in view: ${JSON.stringify([list, chosen])}`);
  await context.close();
});

// Files in two encodings, which the game reads as one: either encoding for all of them in one step, or, when
// a file cannot hold its lines in it, none changed and the file named.
test("a folder in two encodings is saved all in one with one button, or not at all", async t => {
  const page = await openPage(t);
  const game = fs.mkdtempSync(path.join(work, "mixed-")), qova = path.join(game, ".minecraft", "qova");
  fs.mkdirSync(path.join(game, ".minecraft", "mods"), { recursive: true });
  fs.mkdirSync(qova);
  fs.writeFileSync(path.join(qova, "a.qova"), execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: "item,红宝石,600,ruby\r\n" }));
  fs.writeFileSync(path.join(qova, "b.qova"), "item,𝄞 谱,601,clef\n");
  await page.locator("#open-folder-input").setInputFiles(path.join(game, ".minecraft"));
  await page.waitForSelector("#files button");
  const buttons = page.locator("#one-encoding button");
  await page.waitForSelector("#one-encoding:not([hidden])");
  assert.deepEqual(await buttons.allTextContents(), ["全部存为 GBK（代码页 936）", "全部存为 UTF-8"]);
  await buttons.first().click();
  assert.match(await page.locator("#status").textContent(), /^b\.qova 里有 GBK（代码页 936） 存不下的字符，所以一个文件也没有改：/);
  assert.equal(await page.locator("#status").getAttribute("class"), "refused");
  await buttons.last().click();
  assert.match(await page.locator("#status").textContent(), /^文件夹里的文件都改为 UTF-8 了/);
  await page.waitForSelector("#one-encoding[hidden]", { state: "attached" });
  const counts = await page.evaluate(() => JSON.parse(new TextDecoder().decode(ask("zt_ws_counts", 1))).files.map(entry => entry.encoding));
  assert.deepEqual(counts, ["utf-8", "utf-8"]);
});

// A browser that cannot unzip the module is told so in the status, not left with a page that does nothing.
test("a browser too old for the page is told so", async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => { delete window.DecompressionStream; });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(String(error)));
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById("status").textContent !== "");
  assert.match(await page.locator("#status").textContent(), /^这个浏览器太旧，用不了本页/);
  assert.deepEqual(errors, []);
  await context.close();
});
