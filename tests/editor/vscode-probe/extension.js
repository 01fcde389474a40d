// Writes what VS Code has, as the player would see it, to $ZENTAVO_PROBE each time it changes: the open
// documents (path, encoding, text, unsaved) and every diagnostic (path, line from 1, severity, source).
"use strict";
const fs = require("fs");
const vscode = require("vscode");

const severities = ["error", "warning", "note", "hint"];

function snapshot() {
  const documents = vscode.workspace.textDocuments
    .filter(document => document.uri.scheme === "file")
    .map(document => ({ path: document.uri.fsPath, encoding: document.encoding, text: document.getText(), dirty: document.isDirty }));
  const diagnostics = [];
  for (const [uri, list] of vscode.languages.getDiagnostics())
    for (const diagnostic of list)
      diagnostics.push({ path: uri.fsPath, line: diagnostic.range.start.line + 1, severity: severities[diagnostic.severity],
                         source: diagnostic.source, message: diagnostic.message });
  return { documents, diagnostics };
}

function activate(context) {
  const out = process.env.ZENTAVO_PROBE;
  if (!out) return;
  let pending;
  const write = () => {
    clearTimeout(pending);
    pending = setTimeout(() => {
      fs.writeFileSync(out + ".part", JSON.stringify(snapshot()));
      fs.renameSync(out + ".part", out);
    }, 50);
  };
  context.subscriptions.push(
    vscode.languages.onDidChangeDiagnostics(write),
    vscode.workspace.onDidOpenTextDocument(write),
    vscode.workspace.onDidChangeTextDocument(write),
    vscode.workspace.onDidSaveTextDocument(write),
    vscode.workspace.onDidCloseTextDocument(write));
  write();
}

module.exports = { activate };
