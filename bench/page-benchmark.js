// The page's budgets, measured in Debian's Chromium (a benchmark, not a test):
//   node bench/page-benchmark.js build/web/page/index.html
// its size, the time from opening to a usable page, and how long composing a
// 1 MB value holds the page up.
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
      const held = await tab.evaluate(() => {
        document.querySelector('#kinds button[data-kind="2"]').click();
        document.getElementById("slot-1").value = "x".repeat(1 << 20);
        const start = performance.now();
        document.getElementById("generate").click();  // composing, showing and adding the line run before this returns
        return performance.now() - start;
      });
      console.log(`a 1 MB value composed, shown and added: the page held for ${held.toFixed(1)} ms`);
      const checked = await tab.evaluate(() => {
        const start = performance.now();
        recheck();  // the task that follows: the file checked again and shown
        return performance.now() - start;
      });
      console.log(`then the file with it checked again and shown: ${checked.toFixed(1)} ms`);
    }
  }
  ready.sort((a, b) => a - b);
  console.log(`opening to usable: median ${ready[3]} ms, best ${ready[0]} ms, worst ${ready[6]} ms (7 runs)`);
  await browser.close();
})();
