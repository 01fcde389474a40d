// The release's extension in a real VS Code (code-server), driven in Debian's Chromium as a player does:
// keys typed, Quick Open, the quick fix menu, a save. What VS Code has (documents, encodings,
// diagnostics) is read from the probe extension's file, $ZENTAVO_PROBE; screenshots go to $SHOTS.
// Set up by vscode-test, which gives the environment.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const net = require("node:net");
const path = require("node:path");
const { chromium } = require(require.resolve("playwright-core", { paths: [path.join(__dirname, "../web")] }));

const { CODE_SERVER, DATA, EXTENSIONS, GAME, CHECK, SHOTS, ZENTAVO_PROBE, ZENTAVO_LINE, WORK } = process.env;
const folder = path.join(GAME, "qova");
const file = name => path.join(folder, name);

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
// Waits until what() gives something true, and gives it; fails with why after the limit.
async function until(what, why, limit = 30000) {
  const started = Date.now();
  for (;;) {
    const got = await what();
    if (got) return got;
    if (Date.now() - started > limit) assert.fail(`waited ${limit / 1000} s: ${typeof why === "function" ? await why() : why}`);
    await sleep(100);
  }
}
function probe() {
  try { return JSON.parse(fs.readFileSync(ZENTAVO_PROBE, "utf8")); } catch { return undefined; }
}
const documentOf = name => probe()?.documents.find(document => document.path === file(name));
// Findings as --check prints them, "file:line: severity", sorted.
function checkFindings(text) {
  return text.split("\n").map(line => line.match(/^(\/.*):(\d+):\d+: (error|warning|note): /))
    .filter(Boolean).map(([, where, line, severity]) => `${path.basename(where)}:${line}: ${severity}`).sort();
}
const vscodeFindings = diagnostics => diagnostics.filter(d => d.source === "zentavo")
  .map(d => `${path.basename(d.path)}:${d.line}: ${d.severity}`).sort();

function freePort() {
  return new Promise(resolve => {
    const server = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}
const healthy = port => new Promise(resolve => {
  http.get(`http://127.0.0.1:${port}/healthz`, response => { response.resume(); resolve(response.statusCode === 200); })
    .on("error", () => resolve(false));
});

// code-server with these user settings (also as the machine's: a machine setting is read from there).
async function startVSCode(settings) {
  const all = { "files.autoSave": "off", "workbench.startupEditor": "none", "workbench.tips.enabled": false,
                "telemetry.telemetryLevel": "off", "extensions.ignoreRecommendations": true,
                "security.workspace.trust.enabled": false, "update.mode": "none", ...settings };
  for (const where of ["User", "Machine"]) fs.writeFileSync(path.join(DATA, where, "settings.json"), JSON.stringify(all, null, 2));
  fs.rmSync(ZENTAVO_PROBE, { force: true });
  const port = await freePort();
  const log = fs.openSync(path.join(SHOTS, "code-server.log"), "a");
  const child = spawn(CODE_SERVER, ["--bind-addr", `127.0.0.1:${port}`, "--auth", "none", "--user-data-dir", DATA,
                                    "--extensions-dir", EXTENSIONS, "--disable-telemetry", "--disable-update-check",
                                    "--disable-workspace-trust", "--disable-getting-started-override"],
                      { stdio: ["ignore", log, log], detached: true });
  await until(() => healthy(port), "code-server answering", 60000);
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(`http://127.0.0.1:${port}/?folder=${encodeURIComponent(folder)}`);
  await page.waitForSelector(".monaco-workbench", { timeout: 60000 });
  return {
    page,
    async stop() {
      await page.close();
      try { process.kill(-child.pid, "SIGTERM"); } catch { /* gone already */ }
      await new Promise(resolve => child.exitCode !== null ? resolve() : child.on("exit", resolve));
    },
  };
}

// A file opened as a player does: a click on its name in the Explorer, and Go to Line.
async function open(page, name, line) {
  await page.locator(".explorer-folders-view .monaco-list-row", { hasText: name }).first().click();
  await until(() => page.locator(`.tab.active[data-resource-name="${name}"]`).count(), `${name} in the editor`);
  await page.locator(".monaco-editor textarea").first().focus();
  if (line) {
    await page.keyboard.press("Control+G");
    await page.waitForSelector(".quick-input-widget input", { state: "visible" });
    await page.keyboard.type(String(line));
    await page.keyboard.press("Enter");
    await until(async () => (await page.locator(".statusbar-item[id='status.editor.selection']").innerText()).includes(`Ln ${line},`),
                `the cursor on line ${line}`);
  }
}
const shoot = (page, name) => page.screenshot({ path: path.join(SHOTS, `${name}.png`) });

let browser;
let vscode;
const original = fs.readFileSync(file("a.qova"));
test.before(async () => {
  browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"],
  });
  vscode = await startVSCode({});
});
test.after(async () => {
  if (vscode) await vscode.stop();
  if (browser) await browser.close();
});

test("a GBK file opens as GBK and shows its Chinese", async () => {
  const { page } = vscode;
  await until(probe, "the probe extension running", 60000);
  await open(page, "a.qova");
  // Opened as VS Code guesses, then reopened in GBK: the text follows the encoding.
  await until(() => documentOf("a.qova")?.encoding === "gbk" && documentOf("a.qova").text.includes("红宝石"),
              `a.qova open as GBK, with its Chinese: ${JSON.stringify(documentOf("a.qova"))}`);
  assert.equal(documentOf("a.qova").text, "tool material,RUBY,2,500,7.0,3,10\r\nitem,红宝石,600,ruby\r\n");
  await until(async () => (await page.locator(".monaco-editor .view-lines").first().innerText()).includes("红宝石"),
              "红宝石 shown in the editor");
  await shoot(page, "1-gbk-file");
});

test("the Problems panel is --check's findings (file, line, severity)", async () => {
  const { page } = vscode;
  const expected = checkFindings(fs.readFileSync(CHECK, "utf8"));
  assert.ok(expected.length > 0, "--check finds something to compare");
  await until(() => JSON.stringify(vscodeFindings(probe().diagnostics)) === JSON.stringify(expected),
              `VS Code's diagnostics to be ${JSON.stringify(expected)}; they are ${JSON.stringify(vscodeFindings(probe().diagnostics))}`);
  await page.keyboard.press("Control+Shift+M");
  await page.waitForSelector(".markers-panel", { state: "visible" });
  await until(async () => (await page.locator(".markers-panel .monaco-list-row").count()) >= expected.length,
              "every finding listed in the Problems panel");
  await shoot(page, "2-problems");
});

test("the quick fix applies", async () => {
  const { page } = vscode;
  await open(page, "b.qova", 3);
  await page.keyboard.press("Control+.");
  await page.waitForSelector(".action-widget", { state: "visible" });
  await shoot(page, "3-quick-fix-menu");
  await page.keyboard.press("Enter");
  await until(() => documentOf("b.qova")?.text.split("\n")[2] === "fuel,1", "the fix to make line 3 fuel,1");
});

test("a line typed at the end of a file gets its finding there", async () => {
  const { page } = vscode;
  await page.keyboard.press("Control+End");
  await page.keyboard.type("tool,Gem,604,gem,sword,GEM", { delay: 20 });
  const text = await until(() => documentOf("b.qova")?.text.endsWith("GEM\n") === false && documentOf("b.qova").text.endsWith("GEM") &&
                                  documentOf("b.qova").text, "the typed line in b.qova");
  // What --check says of the same text, beside the other files as they are.
  const copy = path.join(WORK, "typed");
  fs.cpSync(folder, copy, { recursive: true });
  fs.writeFileSync(path.join(copy, "b.qova"), text);
  let out = "";
  try { out = execFileSync(ZENTAVO_LINE, ["--game", GAME, "--check", copy], { encoding: "utf8" }); } catch (error) { out = error.stdout; }
  const typed = `b.qova:${text.split("\n").length}:`;
  const expected = checkFindings(out).filter(line => line.startsWith(typed));
  assert.ok(expected.length > 0, `--check finds the typed line wrong: ${out}`);
  await until(() => JSON.stringify(vscodeFindings(probe().diagnostics).filter(line => line.startsWith(typed))) === JSON.stringify(expected),
              () => `the typed line's findings to be ${JSON.stringify(expected)}; VS Code has ${JSON.stringify(probe().diagnostics)}`);
  await shoot(page, "4-typed-line");
});

test("a save keeps the GBK bytes and CR LF", async () => {
  const { page } = vscode;
  await open(page, "a.qova");
  await page.keyboard.press("Control+End");
  await page.keyboard.type("item,宝石,605,gem", { delay: 20 });
  await page.keyboard.press("Enter");
  await until(() => documentOf("a.qova")?.text.endsWith("gem\r\n"), "the line typed into a.qova");
  await page.keyboard.press("Control+S");
  await until(() => documentOf("a.qova")?.dirty === false, "a.qova saved");
  // 宝石 in GBK: B1A6 CAAF.
  const expected = Buffer.concat([original, Buffer.from("item,"), Buffer.from([0xb1, 0xa6, 0xca, 0xaf]), Buffer.from(",605,gem\r\n")]);
  assert.deepEqual(fs.readFileSync(file("a.qova")), expected);
  await shoot(page, "5-saved");
});

test("a server path that does not exist is told in a notification", async () => {
  await vscode.stop();
  vscode = await startVSCode({ "zentavo.serverPath": path.join(WORK, "nowhere", "zentavo-line") });
  const { page } = vscode;
  await open(page, "c.qova");
  const toast = page.locator(".notifications-toasts .notification-toast", { hasText: "does not exist" });
  await toast.first().waitFor({ state: "visible", timeout: 30000 });
  assert.match(await toast.first().innerText(), /nowhere\/zentavo-line does not exist/);
  assert.equal(await toast.count(), 1);
  await shoot(page, "6-no-server");
});
