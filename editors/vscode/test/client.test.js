// The client's start-up, with the vscode module stubbed (VS Code itself cannot run here):
//   node test/client.test.js
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const Module = require("node:module");
const path = require("node:path");

// What the extension asks of VS Code and of the language client, recorded.
const calls = { commands: {}, executed: [], clients: [] };
const stubs = {
  vscode: {
    workspace: {
      getConfiguration: () => ({ get: (name, fallback) => (calls.settings || {})[name] ?? fallback }),
      openTextDocument: async uri => ({ uri }),
    },
    window: { showTextDocument: async () => {} },
    commands: {
      registerCommand: (name, handler) => { calls.commands[name] = handler; return { dispose() {} }; },
      executeCommand: async (...args) => { calls.executed.push(args); },
    },
    Uri: { parse: text => ({ text }) },
  },
  "vscode-languageclient/node": {
    LanguageClient: class {
      constructor(id, name, server, options) { calls.clients.push({ id, name, server, options }); }
      start() { return Promise.resolve(); }
      stop() { return Promise.resolve(); }
    },
  },
};
const load = Module._load;
Module._load = function (request, ...rest) { return stubs[request] ?? load.call(this, request, ...rest); };
const extension = require("../client.js");

test("the server inside, chosen by platform, unless the setting names one", () => {
  assert.equal(extension.serverPath("/ext", "linux", ""), path.join("/ext", "server", "zentavo-line"));
  assert.equal(extension.serverPath("/ext", "win32", ""), path.join("/ext", "server", "zentavo-line.exe"));
  assert.equal(extension.serverPath("/ext", "linux", "/home/me/zentavo-line"), "/home/me/zentavo-line");
});

test("activation starts it with --lsp for .qova files, the game folder passed", async () => {
  calls.settings = { gameFolder: "/home/me/.minecraft" };
  const context = { extensionPath: "/ext", subscriptions: [] };
  await extension.activate(context);
  const client = calls.clients.at(-1);
  assert.deepEqual(client.server.args, ["--lsp"]);
  assert.match(client.server.command, /server[\\/]zentavo-line(\.exe)?$/);
  assert.deepEqual(client.options.documentSelector, [{ scheme: "file", language: "qova" }]);
  assert.deepEqual(client.options.initializationOptions, { zentavo: { gameFolder: "/home/me/.minecraft", reopensWithEncoding: true } });
  assert.deepEqual(extension.initializationOptions(""), { zentavo: { reopensWithEncoding: true } });
  assert.equal(context.subscriptions.length, 1);
});

test("the server's fix reopens the file in the encoding its bytes are in", async () => {
  await calls.commands["zentavo.reopenWithEncoding"]("file:///q/a.qova", "gbk");
  assert.deepEqual(calls.executed.at(-1), ["workbench.action.editor.changeEncoding", "gbk"]);
  assert.equal(extension.vscodeEncoding("utf-8"), "utf8");
});

// The setting that names a program to run is the user's alone: a folder's .vscode/settings.json, which comes
// with whatever a player downloads, cannot set it (VS Code reads a machine setting from user settings only).
test("a folder's settings cannot name the server the extension starts", () => {
  const manifest = require("../package.json");
  assert.equal(manifest.contributes.configuration.properties["zentavo.serverPath"].scope, "machine");
});
