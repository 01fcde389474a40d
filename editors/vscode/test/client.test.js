// The client's start-up, with the vscode module stubbed (the real VS Code runs in tests/editor/vscode-test):
//   node test/client.test.js
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const Module = require("node:module");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

// What the extension asks of VS Code and of the language client, recorded.
const calls = { commands: {}, executed: [], clients: [], errors: [], warnings: [], opened: [] };
const stubs = {
  vscode: {
    env: { language: "en" },
    workspace: {
      getConfiguration: () => ({ get: (name, fallback) => (calls.settings || {})[name] ?? fallback }),
      openTextDocument: async (uri, options) => {
        calls.opened.push({ uri, options });
        if (calls.openFails) throw new Error(calls.openFails);
        return { uri };
      },
    },
    window: {
      showErrorMessage: async (text, ...buttons) => { calls.errors.push({ text, buttons }); return undefined; },
      showWarningMessage: async text => { calls.warnings.push(text); return undefined; },
    },
    commands: {
      registerCommand: (name, handler) => { calls.commands[name] = handler; return { dispose() {} }; },
      executeCommand: async (...args) => { calls.executed.push(args); },
    },
    Uri: { parse: text => ({ text }) },
  },
  "vscode-languageclient/node": {
    CloseAction: { DoNotRestart: 1, Restart: 2 },
    ErrorAction: { Continue: 1, Shutdown: 2 },
    LanguageClient: class {
      constructor(id, name, server, options) {
        this.notifications = {};
        calls.clients.push(Object.assign(this, { id, name, server, options }));
      }
      onNotification(method, handler) { this.notifications[method] = handler; }
      // As the library does: the server started through the function it was given.
      async start() { if (calls.startServer) this.process = await this.server(); }
      stop() { return Promise.resolve(); }
    },
  },
};
const load = Module._load;
Module._load = function (request, ...rest) { return stubs[request] ?? load.call(this, request, ...rest); };
// A fresh copy of the extension, as a new window has: what it told the player is its own.
function freshExtension() {
  delete require.cache[require.resolve("../client.js")];
  return require("../client.js");
}
const extension = freshExtension();
const work = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-client-"));
process.on("exit", () => fs.rmSync(work, { recursive: true, force: true }));
function program(name, body, mode = 0o755) {
  const file = path.join(work, name);
  fs.writeFileSync(file, body);
  fs.chmodSync(file, mode);
  return file;
}
const until = async (what, limit = 5000) => {
  for (const started = Date.now(); !what(); await new Promise(resolve => setTimeout(resolve, 20)))
    if (Date.now() - started > limit) return false;
  return true;
};

test("the server inside, chosen by platform, unless the setting names one; none for other platforms", () => {
  assert.equal(extension.serverPath("/ext", "linux", ""), path.join("/ext", "server", "zentavo-line"));
  assert.equal(extension.serverPath("/ext", "win32", ""), path.join("/ext", "server", "zentavo-line.exe"));
  assert.equal(extension.serverPath("/ext", "linux", "/home/me/zentavo-line"), "/home/me/zentavo-line");
  assert.equal(extension.serverPath("/ext", "darwin", "", "arm64"), undefined);
  assert.equal(extension.serverPath("/ext", "linux", "", "arm64"), undefined);
  assert.equal(extension.serverPath("/ext", "darwin", "/opt/zentavo-line", "arm64"), "/opt/zentavo-line");
});

test("why a server cannot start is known before it is tried", () => {
  const runs = program("runs", "#!/bin/sh\n");
  const cases = [
    ["the setting names nothing there", path.join(work, "missing"), true, "notFound"],
    ["this package carries no server", path.join(work, "missing"), false, "noServer"],
    ["no server for the platform", undefined, false, "noServer"],
    ["a folder", work, true, "notExecutable"],
    ["a file that may not run", program("not-a-program", "text", 0o644), true, "notExecutable"],
  ];
  for (const [what, command, configured, reason] of cases)
    assert.equal(extension.serverProblem(command, configured, "linux")?.reason, reason, what);
  assert.equal(extension.serverProblem(runs, true, "linux"), undefined);
});

test("activation starts it with --lsp for .qova files, the game folder passed", async () => {
  calls.settings = { gameFolder: "/home/me/.minecraft", serverPath: program("zentavo-line", "#!/bin/sh\n") };
  const context = { extensionPath: "/ext", subscriptions: [] };
  await extension.activate(context);
  const client = calls.clients.at(-1);
  assert.equal(typeof client.server, "function");
  assert.deepEqual(client.options.documentSelector, [{ scheme: "file", language: "qova" }]);
  assert.deepEqual(client.options.initializationOptions, { zentavo: { gameFolder: "/home/me/.minecraft", reopensWithEncoding: true } });
  assert.deepEqual(extension.initializationOptions(""), { zentavo: { reopensWithEncoding: true } });
  // The exit is told by the extension: the client neither restarts the server nor says it again.
  assert.deepEqual(client.options.errorHandler.closed(), { action: 1, handled: true });
  assert.equal(context.subscriptions.length, 1);
  assert.deepEqual(calls.errors, []);
});

test("the server asks, and the file is reopened in its encoding; a refusal is told only when the player asked", async () => {
  calls.opened = [];
  await calls.clients.at(-1).notifications["zentavo/reopenWithEncoding"]({ uri: "file:///q/a.qova", encoding: "gbk" });
  assert.deepEqual(calls.opened, [{ uri: { text: "file:///q/a.qova" }, options: { encoding: "gbk" } }]);
  calls.openFails = "the document is dirty";
  await calls.clients.at(-1).notifications["zentavo/reopenWithEncoding"]({ uri: "file:///q/a.qova", encoding: "gbk" });
  assert.deepEqual(calls.warnings, []);
  await calls.commands["zentavo.reopenWithEncoding"]("file:///q/a.qova", "utf-8");
  assert.deepEqual(calls.opened.at(-1).options, { encoding: "utf8" });
  assert.deepEqual(calls.warnings, ["the document is dirty"]);
  delete calls.openFails;
});

test("a server that cannot start is told once per window, with its reason and the way to the setting", async () => {
  const cases = [
    { what: "not found", settings: { serverPath: path.join(work, "nowhere") }, language: "en", says: /nowhere does not exist/ },
    { what: "not a program", settings: { serverPath: program("plain", "text", 0o644) }, language: "zh-cn", says: /plain 不是可以运行的程序/ },
    { what: "no server inside", settings: {}, language: "en", says: /carries no checker for this platform/ },
    { what: "exited", settings: { serverPath: program("fails", "#!/bin/sh\nexit 3\n") }, language: "en", says: /fails\) stopped \(exit status 3\)/ },
  ];
  for (const { what, settings, language, says } of cases) {
    const fresh = freshExtension();
    calls.errors = [];
    calls.settings = settings;
    calls.startServer = true;
    stubs.vscode.env.language = language;
    // A folder with no server inside, as the package without one is.
    await fresh.activate({ extensionPath: path.join(work, "empty"), subscriptions: [] });
    assert.ok(await until(() => calls.errors.length > 0), what);
    assert.match(calls.errors[0].text, says, what);
    assert.deepEqual(calls.errors[0].buttons, [language === "en" ? "Open Settings" : "打开设置"], what);
    // Once per window: a second start that fails says nothing more.
    await fresh.activate({ extensionPath: path.join(work, "empty"), subscriptions: [] });
    await new Promise(resolve => setTimeout(resolve, 200));
    assert.equal(calls.errors.length, 1, what);
  }
  calls.startServer = false;
  stubs.vscode.env.language = "en";
});

test("a server stopped by the extension is no failure", async () => {
  const fresh = freshExtension();
  calls.errors = [];
  calls.settings = { serverPath: program("waits", "#!/bin/sh\nread line\n") };
  calls.startServer = true;
  await fresh.activate({ extensionPath: work, subscriptions: [] });
  calls.startServer = false;
  await fresh.deactivate();
  calls.clients.at(-1).process.kill();
  await new Promise(resolve => calls.clients.at(-1).process.on("exit", resolve));
  await new Promise(resolve => setTimeout(resolve, 100));
  assert.deepEqual(calls.errors, []);
});

test("the manifest: a machine setting for the server, the reopen command off the palette, the engine its types", () => {
  const manifest = require("../package.json");
  // The setting that names a program to run is the user's alone: a folder's .vscode/settings.json, which comes
  // with whatever a player downloads, cannot set it (VS Code reads a machine setting from user settings only).
  assert.equal(manifest.contributes.configuration.properties["zentavo.serverPath"].scope, "machine");
  // The command takes the server's arguments; from the palette it would have none.
  assert.deepEqual(manifest.contributes.menus.commandPalette, [{ command: "zentavo.reopenWithEncoding", when: "false" }]);
  // vsce refuses types newer than the engine; the encoding API came with 1.100.
  assert.equal(manifest.engines.vscode, `^${manifest.devDependencies["@types/vscode"]}`);
});
