// @ts-check
// The extension: starts the zentavo-line language server inside it (or the one
// the setting zentavo.serverPath names) for .qova files, passes the game
// folder, and reopens a file in the encoding its bytes are in when the server
// finds that VS Code guessed another.
"use strict";
const path = require("path");
const vscode = require("vscode");
const { LanguageClient } = require("vscode-languageclient/node");

/** @type {LanguageClient | undefined} */
let client;

/**
 * The server to start: the setting's, else the one inside the extension for this platform.
 * @param {string} extensionPath
 * @param {string} platform
 * @param {string} configured
 */
function serverPath(extensionPath, platform, configured) {
  if (configured) return configured;
  return path.join(extensionPath, "server", platform === "win32" ? "zentavo-line.exe" : "zentavo-line");
}

/**
 * What the server is told when it starts: the game folder, when one is set, and that the
 * extension reopens a file in its encoding itself.
 * @param {string} gameFolder
 */
function initializationOptions(gameFolder) {
  // The extension reopens a file in its encoding itself (zentavo.reopenWithEncoding).
  return { zentavo: gameFolder ? { gameFolder, reopensWithEncoding: true } : { reopensWithEncoding: true } };
}

/**
 * VS Code's name of an encoding the server names.
 * @param {string} encoding
 */
function vscodeEncoding(encoding) {
  return encoding === "gbk" ? "gbk" : encoding === "utf-8" ? "utf8" : encoding;
}

/** @param {vscode.ExtensionContext} context */
function activate(context) {
  const settings = vscode.workspace.getConfiguration("zentavo");
  const command = serverPath(context.extensionPath, process.platform, settings.get("serverPath", ""));
  client = new LanguageClient(
    "zentavo",
    "Zentavo",
    { command, args: ["--lsp"] },
    {
      documentSelector: [{ scheme: "file", language: "qova" }],
      initializationOptions: initializationOptions(settings.get("gameFolder", "")),
      synchronize: { configurationSection: "zentavo" },
    });
  context.subscriptions.push(
    vscode.commands.registerCommand("zentavo.reopenWithEncoding", async (/** @type {string} */ uri, /** @type {string} */ encoding) => {
      const document = await vscode.workspace.openTextDocument(vscode.Uri.parse(uri));
      await vscode.window.showTextDocument(document);
      // VS Code's own command asks which encoding; the server said which one it is.
      await vscode.commands.executeCommand("workbench.action.editor.changeEncoding", vscodeEncoding(encoding));
    }));
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate, serverPath, initializationOptions, vscodeEncoding };
