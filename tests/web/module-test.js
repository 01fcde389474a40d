// The page's module driven from Node, as page.js drives it, against the native zentavo-line:
//   node module-test.js ZENTAVO.wasm ZENTAVO-LINE
// The module reads a folder through files handed in only when it asks for them, and finds
// what zentavo-line --check finds, finding by finding.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const [wasmPath, zentavoLine] = process.argv.slice(2).map(p => path.resolve(p));
const encoder = new TextEncoder(), decoder = new TextDecoder();

async function loadModule() {
  const quiet = () => 52;  // ENOSYS: the module writes to no file
  const { instance } = await WebAssembly.instantiate(fs.readFileSync(wasmPath),
    { wasi_snapshot_preview1: { fd_close: quiet, fd_seek: quiet, fd_write: quiet } });
  const wasm = instance.exports;
  wasm._initialize();
  const result = () => new Uint8Array(wasm.memory.buffer, wasm.zt_result_ptr(), wasm.zt_result_len()).slice();
  const call = (name, bytes, ...rest) => {
    if (typeof bytes === "string") bytes = encoder.encode(bytes);
    const pointer = wasm.zt_alloc(bytes.length);
    new Uint8Array(wasm.memory.buffer, pointer, bytes.length).set(bytes);
    const status = wasm[name](pointer, bytes.length, ...rest);
    wasm.zt_free(pointer);
    return [status, result()];
  };
  return { wasm, call, json: bytes => JSON.parse(decoder.decode(bytes)) };
}

// The folder read as the page reads it: the module asks, and gets only what it asks for.
function loadFolder(module, named, asked) {
  for (let round = 0; round < 20; ++round) {
    const [, bytes] = module.call("zt_ws_load", named.join("\0"));
    const needs = module.json(bytes);
    if (needs.length === 0) return;
    for (const need of needs) {
      asked.push(`${need.kind} ${need.path}`);
      if (need.kind === "listing") {
        // A file is no folder: the listing of its own folder says what it is.
        if (!fs.existsSync(need.path) || !fs.statSync(need.path).isDirectory()) continue;
        const entries = fs.readdirSync(need.path, { withFileTypes: true });
        const parts = [need.path];
        // As the page lists: no file's size (a part asked of a file brings it).
        for (const entry of entries) parts.push(entry.name, entry.isDirectory() ? "/" : "");
        module.call("zt_ws_listing", parts.join("\0"));
      } else {
        const head = encoder.encode(`${need.path}\0\0`);
        const body = fs.readFileSync(need.path);
        const all = new Uint8Array(head.length + body.length);
        all.set(head);
        all.set(body, head.length);
        module.call("zt_ws_file", all);
      }
    }
  }
  assert.fail("the module kept asking");
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-module-"));
test.after(() => fs.rmSync(work, { recursive: true, force: true }));

test("a folder of three files: the module finds what zentavo-line --check finds", async () => {
  const mod = path.join(work, "mod");
  fs.mkdirSync(mod);
  // GBK, UTF-8 and ASCII files: a material defined in one and used in another, an ID defined twice across two.
  fs.writeFileSync(path.join(mod, "a-materials.qova"), Buffer.from("tool material,RUBY,2,500,7.0,3,10\r\nitem,\xba\xec\xb1\xa6\xca\xaf,600,ruby\r\n", "latin1"));
  fs.writeFileSync(path.join(mod, "b-tools.qova"), "tool,红宝石镐,601,ruby_pick,pickaxe,RUBY\ntool,Jade Pick,602,jade_pick,pickaxe,JADE\nfule,1\n");
  fs.writeFileSync(path.join(mod, "c-items.qova"), "item,Other,600,other\nfuel,263,1600\n");
  fs.writeFileSync(path.join(mod, "readme.txt"), "not read\n");
  fs.mkdirSync(path.join(work, "saves"));
  fs.writeFileSync(path.join(work, "saves", "world.dat"), "never asked for");
  for (const language of ["en", "zh"]) {
    const locale = language === "zh" ? "zh_CN.UTF-8" : "C.UTF-8";
    let out;
    try {
      out = execFileSync(zentavoLine, ["--check", mod], { env: { ...process.env, LANG: locale, LC_ALL: locale } });
    } catch (failed) {
      out = failed.stdout;  // findings: status 1
    }
    const expected = decoder.decode(out).split("\n").filter(row => /^\/.*:\d+:\d+: (error|warning|note): /.test(row));
    const module = await loadModule();
    const asked = [];
    loadFolder(module, [mod], asked);
    module.wasm.zt_ws_check(language === "zh" ? 1 : 0);
    const found = module.json(new Uint8Array(module.wasm.memory.buffer, module.wasm.zt_result_ptr(), module.wasm.zt_result_len()).slice())
      .map(f => `${f.file}:${f.line}:${f.column}: ${f.severity}: ${f.text}`);
    assert.ok(expected.length >= 3, expected.join("\n"));
    assert.deepEqual(found, expected);
    // Only the folder and its .qova and .txt files were asked for: never another folder's files.
    assert.deepEqual(asked.filter(a => a.includes("saves")), []);
    assert.ok(asked.includes(`file ${path.join(mod, "b-tools.qova")}`), asked.join("\n"));
  }
});

test("a file opened alone counts the files of its folder handed in", async () => {
  const module = await loadModule();
  const mod = path.join(work, "alone");
  fs.mkdirSync(mod);
  fs.writeFileSync(path.join(mod, "a.qova"), "tool material,RUBY,2,500,7.0,3,10\n");
  fs.writeFileSync(path.join(mod, "b.qova"), "tool,Pick,601,pick,pickaxe,RUBY\ntool,Jade,602,jade,pickaxe,JADE\n");
  loadFolder(module, [path.join(mod, "b.qova")], []);
  module.wasm.zt_ws_check(0);
  const found = module.json(new Uint8Array(module.wasm.memory.buffer, module.wasm.zt_result_ptr(), module.wasm.zt_result_len()).slice());
  assert.deepEqual(found.map(f => `${f.line}:${f.column}`), ["2:28"]);
});
