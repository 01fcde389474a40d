// The page's budgets, measured in Debian's Chromium (a benchmark, not a test):
//   node bench/page-benchmark.js build/web/page/index.html
// its size, the time from opening to a usable page, how long composing a 1 MB
// value holds the page up, a modpack's file of 100,000 lines (and one of
// 5 MB): opened until its rows are drawn, then clicked, moved, deleted,
// generated into and undone; its memory through changes of form and opens;
// and a folder of 10 files and 100,000 lines read and checked by the module.
// Each figure is printed beside its budget; last, Lighthouse's performance.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require(path.join(__dirname, "../tests/web/node_modules/playwright-core"));

(async () => {
  const page = path.resolve(process.argv[2]);
  console.log(`page with its WebAssembly: ${(fs.statSync(page).size / 1024).toFixed(1)} KiB`);
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run"] });
  const ready = [];
  for (let run = 0; run < 7; ++run) {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto("file://" + page);
    await tab.waitForSelector("body[data-ready]");
    ready.push(Number(await tab.getAttribute("body", "data-ready")));
    if (run < 6) await context.close();
    else {
      const held = await tab.evaluate(async () => {
        document.querySelector('#kinds button[data-kind="2"]').click();
        document.getElementById("slot-1").value = "x".repeat(1 << 20);
        await new Promise(done => requestAnimationFrame(() => setTimeout(done)));
        const start = performance.now();
        document.getElementById("generate").click();  // composing, showing and adding the line run before this returns
        const ran = performance.now() - start;
        await new Promise(done => requestAnimationFrame(() => setTimeout(done)));  // and the frame that shows them
        return { ran, shown: performance.now() - start };
      });
      console.log(`a 1 MB value composed, shown and added: the page held for ${held.ran.toFixed(1)} ms, ` +
                  `${held.shown.toFixed(1)} ms until drawn`);
      const checked = await tab.evaluate(() => {
        const start = performance.now();
        call("zt_doc_check_start", "-", 1);  // the task that follows: the file checked again
        while (!wasm.zt_doc_check_step(1 << 30)) {}
        return performance.now() - start;
      });
      console.log(`then the file with it checked again, in a task of its own: ${checked.toFixed(1)} ms`);
    }
  }
  // A modpack's file: every kind, Chinese names, unique IDs.
  const os = require("node:os");
  const kinds = ["block,红宝石块{},{},rock,3.0,5.0,0.5,ruby_block,1r3,264", "item,红宝石{},{},ruby", "fuel,263,1600",
                 "tool,红宝石镐{},{},ruby_pickaxe,pickaxe,RUBY", "ino,264,钻石{}", "food,苹果派{},{},apple_pie,6,0.6,false"];
  const make = lines => Array.from({ length: lines }, (_, n) => kinds[n % kinds.length].replaceAll("{}", String(10000 + n))).join("\r\n") + "\r\n";
  for (const [label, lines] of [["100,000 lines", 100000], ["5 MB", 130000]]) {
    const file = path.join(os.tmpdir(), `zentavo-page-bench-${lines}.qova`);
    fs.writeFileSync(file, make(lines));
    const context = await browser.newContext({ acceptDownloads: true });
    const tab = await context.newPage();
    await tab.goto("file://" + page);
    await tab.waitForSelector("body[data-ready]");
    const start = Date.now();
    await tab.locator("#open-input").setInputFiles(file);
    await tab.waitForSelector("#line-1");
    console.log(`${label} (${(fs.statSync(file).size / 1e6).toFixed(1)} MB) opened until its rows are drawn: ${Date.now() - start} ms`);
    if (lines === 100000) {
      const timed = await tab.evaluate(() => {
        const time = action => { const start = performance.now(); action(); return performance.now() - start; };
        return {
          click: time(() => document.getElementById("line-3").click()),
          move: time(() => document.getElementById("move-down").click()),
          delete: time(() => document.getElementById("delete").click()),
          generate: time(() => document.getElementById("generate").click()) ,
          undo: time(() => document.getElementById("undo").click()),
        };
      });
      await tab.waitForTimeout(500);
      console.log(`at 100,000 lines, each action until shown: ${Object.entries(timed).map(([k, v]) => `${k} ${v.toFixed(0)} ms`).join(", ")}`);
      const check = await tab.evaluate(() => {
        const slices = [];
        let start = performance.now();
        call("zt_doc_check_start", file.name || "-", 1);
        slices.push(performance.now() - start);
        for (let done = 0; !done;) {
          start = performance.now();
          done = wasm.zt_doc_check_step(kCheckSlice);
          slices.push(performance.now() - start);
        }
        return slices;
      });
      console.log(`at 100,000 lines, the check that follows each action: ${check.length} tasks, the longest ${Math.max(...check).toFixed(0)} ms, ${check.reduce((a, b) => a + b, 0).toFixed(0)} ms in all`);
      // An edit's findings, as they follow it: a line put back, its findings and the summary in.
      const editing = await tab.evaluate(() => {
        const times = [];
        for (let k = 0; k < 10; ++k) {
          const start = performance.now();
          call("zt_doc_replace", `item,编辑${k},${90000 + k},t`, 1000 + k * 997);
          call("zt_doc_check_start", file.name || "-", 1);
          wasm.zt_doc_check_step(1 << 30);
          JSON.parse(new TextDecoder().decode(ask("zt_doc_state", 1)));
          times.push(performance.now() - start);
        }
        times.sort((a, b) => a - b);
        return times[5];
      });
      console.log(`at 100,000 lines, an edit's findings and summary: ${editing.toFixed(1)} ms (median of 10; budget 10 ms)`);
      // Choosing a line checks nothing: ten clicks and ten arrow keys, each timed, the list never busy.
      // The rows clicked are those a player sees: the list back at its top (生成代码 scrolled it to the end).
      await tab.waitForSelector('#lines[aria-busy="false"]');
      await tab.evaluate(() => { document.getElementById("lines").scrollTop = 0; });
      await tab.waitForTimeout(200);
      const choosing = await tab.evaluate(() => {
        const clicks = [], arrows = [];
        let busy = 0;
        for (let k = 0; k < 10; ++k) {
          const row = document.querySelectorAll("#lines li")[k % 5];
          let start = performance.now();
          row.click();
          clicks.push(performance.now() - start);
          busy += document.getElementById("lines").getAttribute("aria-busy") === "true";
          start = performance.now();
          document.getElementById("lines").dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown", bubbles: true }));
          arrows.push(performance.now() - start);
          busy += document.getElementById("lines").getAttribute("aria-busy") === "true";
        }
        const median = list => list.sort((a, b) => a - b)[5];
        return { click: median(clicks), arrow: median(arrows), busy };
      });
      console.log(`at 100,000 lines, choosing a line: a click ${choosing.click.toFixed(1)} ms, an arrow key ${choosing.arrow.toFixed(1)} ms (medians of 10; budget 10 ms); checks started: ${choosing.busy} (budget 0)`);
      // Findings as you type: each keystroke in a box checks the line the boxes make as it would stand in the file.
      const typing = await tab.evaluate(() => {
        const box = document.getElementById("slot-1"), before = box.value, times = [];
        for (let k = 0; k < 10; ++k) {
          const start = performance.now();
          box.value += "x";
          box.dispatchEvent(new Event("input", { bubbles: true }));
          times.push(performance.now() - start);
        }
        box.value = before;  // no draft left behind
        box.dispatchEvent(new Event("input", { bubbles: true }));
        return times.sort((a, b) => a - b)[5];
      });
      console.log(`at 100,000 lines, findings as you type: ${typing.toFixed(1)} ms a keystroke (median of 10; budget 10 ms)`);
      // Memory, which never shrinks: ten changes of form, then ten more opens of the same file.
      const memory = () => tab.evaluate(() => wasm.memory.buffer.byteLength);
      const mb = bytes => `${(bytes / 1048576).toFixed(1)} MB`;
      const changeForm = async encoding => {
        await tab.locator("#encoding").selectOption(encoding);
        await tab.waitForSelector('#lines[aria-busy="false"]');
      };
      await changeForm("utf-8");
      const first = await memory();
      for (let k = 0; k < 9; ++k) await changeForm(k % 2 ? "utf-8" : "gbk");
      const tenth = await memory();
      console.log(`memory after the first change of form ${mb(first)}, after the tenth ${mb(tenth)}: ${(tenth / first).toFixed(2)}× (budget 1.5×)`);
      tab.on("dialog", dialog => dialog.accept());
      const beforeOpens = await memory();
      for (let k = 0; k < 10; ++k) {
        await tab.locator("#open-input").setInputFiles(file);
        await tab.waitForSelector('#lines[aria-busy="false"]');
      }
      const afterOpens = await memory();
      const size = fs.statSync(file).size;
      console.log(`each further open of the ${(size / 1e6).toFixed(1)} MB file adds ${mb((afterOpens - beforeOpens) / 10)} (budget ${mb(3 * size)}); undo still reaches the first: ${await tab.evaluate(() => { let n = 0; while (wasm.zt_doc_undo()) ++n; return n; })} steps undone`);
    }
    await context.close();
    fs.rmSync(file);
  }
  // A modpack's folder: 10 files of 10,000 lines, read by the module through its asking and
  // answering, and every file's findings in.
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto("file://" + page);
    await tab.waitForSelector("body[data-ready]");
    const timing = await tab.evaluate(([kinds]) => {
      const encoder = new TextEncoder();
      const files = new Map();
      for (let f = 0; f < 10; ++f) {
        const text = Array.from({ length: 10000 }, (_, n) => kinds[n % kinds.length].replaceAll("{}", String(10000 + f * 10000 + n))).join("\r\n") + "\r\n";
        files.set(`/game/qova/part${f}.qova`, encoder.encode(text));
      }
      const start = performance.now();
      let rounds = 0;
      for (;; ++rounds) {
        const needs = JSON.parse(new TextDecoder().decode(call("zt_ws_load", "/game/qova")[1]));
        if (needs.length === 0) break;
        for (const need of needs) {
          if (need.kind === "listing") {
            const parts = [need.path];
            if (need.path === "/game/qova") for (const [name, bytes] of files) parts.push(name.slice(11), String(bytes.length));
            if (need.path === "/game") parts.push("qova", "/");
            call("zt_ws_listing", parts.join("\0"));
          } else if (files.has(need.path)) {
            const head = encoder.encode(`${need.path}\0\0`), body = files.get(need.path);
            const all = new Uint8Array(head.length + body.length);
            all.set(head);
            all.set(body, head.length);
            call("zt_ws_file", all);
          }
        }
      }
      const read = performance.now() - start;
      wasm.zt_ws_check(1);
      const findings = JSON.parse(new TextDecoder().decode(result())).length;
      return { read, all: performance.now() - start, rounds, findings };
    }, [kinds]);
    console.log(`a folder of 10 files and 100,000 lines: read in ${timing.read.toFixed(0)} ms (${timing.rounds} rounds of asking), every file's findings in at ${timing.all.toFixed(0)} ms (budget 1000 ms; ${timing.findings} findings)`);
    await context.close();
  }
  // A player's game folder opened through 打开文件夹: 500 files of 51 lines and a 5 MB mod zip, every file
  // listed with its counts and the first one's rows drawn; its textures drawn; the longest task meanwhile.
  {
    const { execFileSync } = require("node:child_process");
    const os = require("node:os");
    const root = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-folder-bench-")), minecraft = path.join(root, ".minecraft");
    for (const folder of ["qova", "mods", "assets/records"]) fs.mkdirSync(path.join(minecraft, folder), { recursive: true });
    execFileSync("python3", ["-c", `
import os, sys, zipfile, zlib, struct
def png(n):
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\\0" + bytes((n % 256, 80, 160)) * 16 for _ in range(16))
    return b"\\x89PNG\\r\\n\\x1a\\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for n in range(500): z.writestr(f"assets/qova/textures/items/item{n}.png", png(n))
    z.writestr("padding.bin", os.urandom(5 * 1024 * 1024), compress_type=zipfile.ZIP_STORED)
`, path.join(minecraft, "mods", "QOVA v1.2.zip")]);
    for (let f = 0; f < 500; ++f) {
      const lines = Array.from({ length: 51 }, (_, n) => n % 3 === 0 ? `item,物品${f}_${n},${10000 + f * 51 + n},item${(f * 51 + n) % 500}`
                                                    : n % 3 === 1 ? `fuel,263,1600` : `food,食物${f}_${n},${40000 + f * 51 + n},item${n},6,0.6,false`);
      fs.writeFileSync(path.join(minecraft, "qova", `part${String(f).padStart(3, "0")}.qova`), lines.join("\r\n") + "\r\n");
    }
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto("file://" + page);
    await tab.waitForSelector("body[data-ready]");
    await tab.evaluate(() => {
      // From the moment the page has the folder (the browser's own listing of it is not the page's time).
      document.getElementById("open-folder-input").addEventListener("change", () => { window.chosenAt = performance.now(); window.longest = 0; }, { capture: true });
      window.longest = 0;
      // The page's own tasks: those that begin once it has the folder.
      new PerformanceObserver(list => {
        for (const entry of list.getEntries())
          if (window.chosenAt !== undefined && entry.startTime >= window.chosenAt) window.longest = Math.max(window.longest, entry.duration);
      })
        .observe({ type: "longtask", buffered: false });
    });
    const start = Date.now();
    await tab.locator("#open-folder-input").setInputFiles(minecraft);
    await tab.waitForFunction(() => document.querySelectorAll("#files button").length === 500 &&
                                    document.querySelector("#file-summary").textContent.startsWith(".minecraft/qova/part000.qova") &&
                                    document.querySelector("#lines").getAttribute("aria-busy") === "false");
    const opened = await tab.evaluate(() => performance.now() - window.chosenAt);
    const drawStart = await tab.evaluate(() => performance.now());
    await tab.waitForFunction(() => [...document.querySelectorAll("#lines canvas.thumb")].every(canvas => canvas.dataset.drawn));
    const drawn = await tab.evaluate(() => performance.now()) - drawStart;
    const longest = await tab.evaluate(() => window.longest);
    console.log(`a game folder of 500 files and 25,500 lines with a 5 MB mod zip: opened and checked in ${opened.toFixed(0)} ms (budget 1000 ms; ${Date.now() - start} ms with the browser's own listing); ` +
                `the textures in view drawn ${drawn.toFixed(0)} ms after (budget 100 ms); the longest task ${longest.toFixed(0)} ms (budget 100 ms)`);
    await context.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
  ready.sort((a, b) => a - b);
  console.log(`opening to usable: median ${ready[3]} ms (budget 300 ms), best ${ready[0]} ms, worst ${ready[6]} ms (7 runs)`);
  await browser.close();
  lighthouse(page);
})();

// Lighthouse's performance of the page served on 127.0.0.1 (offline, Debian's Chromium), desktop against its
// budget and mobile beside it (Lighthouse says this CPU is slower than a phone it models).
function lighthouse(page) {
  const { execFileSync, spawn } = require("node:child_process");
  const os = require("node:os");
  const served = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-lighthouse-"));
  fs.copyFileSync(page, path.join(served, "index.html"));
  const port = 20000 + (process.pid % 20000);
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", served], { stdio: "ignore" });
  execFileSync("sleep", ["1"]);
  try {
    for (const form of ["desktop", "mobile"]) {
      const report = path.join(served, `${form}.json`);
      execFileSync(path.join(__dirname, "../tests/web/node_modules/.bin/lighthouse"),
                   [`http://127.0.0.1:${port}/index.html`, ...(form === "desktop" ? ["--preset=desktop"] : []), "--quiet",
                    "--output=json", `--output-path=${report}`, "--only-categories=performance", "--chrome-flags=--headless=new --no-sandbox"],
                   { env: { ...process.env, CHROME_PATH: "/usr/bin/chromium" }, stdio: "ignore", timeout: 180000 });
      const { categories, audits } = JSON.parse(fs.readFileSync(report, "utf8"));
      const shown = id => audits[id].displayValue;
      console.log(`Lighthouse ${form} performance: ${Math.round(categories.performance.score * 100)}` +
                  (form === "desktop" ? " (budget 90)" : "") +
                  `; layout shift ${shown("cumulative-layout-shift")}, blocking ${shown("total-blocking-time")}, ` +
                  `first paint ${shown("first-contentful-paint")}, largest paint ${shown("largest-contentful-paint")}`);
    }
  } finally {
    server.kill();
    fs.rmSync(served, { recursive: true, force: true });
  }
}
