// @ts-check
// The extension: starts the zentavo-line language server inside it (or the one
// the setting zentavo.serverPath names) for .qova files, passes the game
// folder, reopens a file in the encoding its bytes are in when the server
// finds that VS Code guessed another, and says so when the server cannot run.
"use strict";
const fs = require("fs");
const path = require("path");
const { spawn } = require("child_process");
const vscode = require("vscode");
const { LanguageClient, CloseAction, ErrorAction } = require("vscode-languageclient/node");

/** @type {LanguageClient | undefined} */
let client;
/** Whether this window was told already that the server cannot run: once is enough. */
let toldOfFailure = false;
/** Set while the extension stops the server itself, whose exit is no failure then. */
let stopping = false;

/** The platforms a release carries a server for: VS Code's target, the program's name. */
const bundledServers = { "linux-x64": "zentavo-line", "win32-x64": "zentavo-line.exe" };

/**
 * The server inside the extension for this platform, whether or not this package carries it.
 * @param {string} extensionPath
 * @param {string} platform
 * @param {string} arch
 * @returns {string | undefined} undefined where no release carries one
 */
function bundledServer(extensionPath, platform, arch) {
  const name = bundledServers[/** @type {keyof typeof bundledServers} */ (`${platform}-${arch}`)];
  return name ? path.join(extensionPath, "server", name) : undefined;
}

/**
 * The server to start: the setting's, else the one inside the extension for this platform.
 * @param {string} extensionPath
 * @param {string} platform
 * @param {string} configured
 * @param {string} [arch]
 * @returns {string | undefined}
 */
function serverPath(extensionPath, platform, configured, arch = "x64") {
  if (configured) return configured;
  return bundledServer(extensionPath, platform, arch);
}

/**
 * Why the server cannot be started, before trying: no server for this platform, none at the path, or a
 * file that is not a program. undefined: it can be tried.
 * @param {string | undefined} command
 * @param {boolean} configured
 * @param {string} platform
 * @returns {{ reason: "noServer" | "notFound" | "notExecutable", path: string } | undefined}
 */
function serverProblem(command, configured, platform) {
  if (!command) return { reason: "noServer", path: "" };
  let stat;
  try {
    stat = fs.statSync(command);
  } catch {
    // A package for another platform, or one without servers, has none inside.
    return { reason: configured ? "notFound" : "noServer", path: command };
  }
  if (!stat.isFile()) return { reason: "notExecutable", path: command };
  if (platform !== "win32") {
    try {
      fs.accessSync(command, fs.constants.X_OK);
    } catch {
      return { reason: "notExecutable", path: command };
    }
  }
  return undefined;
}

/** What the player is told, in English and in Chinese, by what went wrong. */
const failureTexts = {
  noServer: {
    en: "Zentavo carries no checker for this platform ({platform}). Build zentavo-line (see Zentavo's README) and set zentavo.serverPath in your user settings to it.",
    zh: "Zentavo 没有为这个平台（{platform}）附带检查程序。请自行构建 zentavo-line（见 Zentavo 的 README），并在用户设置的 zentavo.serverPath 中填写它的路径。",
  },
  notFound: {
    en: "Zentavo cannot start its checker: {path} does not exist. Set zentavo.serverPath in your user settings to a zentavo-line that does, or empty it to use the one inside the extension.",
    zh: "Zentavo 无法启动检查程序：{path} 不存在。请在用户设置的 zentavo.serverPath 中填写存在的 zentavo-line，或清空它以使用扩展自带的程序。",
  },
  notExecutable: {
    en: "Zentavo cannot start its checker: {path} is not a program that may run (make it executable, chmod +x), or set zentavo.serverPath in your user settings to another.",
    zh: "Zentavo 无法启动检查程序：{path} 不是可以运行的程序（请给它执行权限，chmod +x），或在用户设置的 zentavo.serverPath 中填写另一个。",
  },
  exited: {
    en: "Zentavo's checker ({path}) stopped ({status}): no findings are shown until it runs again. zentavo.serverPath in your user settings names the program started; reload the window to start it again.",
    zh: "Zentavo 的检查程序（{path}）已停止（{status}）：在它重新运行之前不会显示检查结果。用户设置的 zentavo.serverPath 指定启动的程序；重新加载窗口可再次启动它。",
  },
  settings: { en: "Open Settings", zh: "打开设置" },
};

/**
 * The words of a failure in the player's language.
 * @param {keyof typeof failureTexts} reason
 * @param {string} language VS Code's display language, such as "zh-cn" or "en"
 * @param {Record<string, string>} [values]
 */
function failureText(reason, language, values = {}) {
  const texts = failureTexts[reason];
  const text = language.toLowerCase().startsWith("zh") ? texts.zh : texts.en;
  return text.replace(/\{(\w+)\}/g, (_, name) => values[name] ?? "");
}

/**
 * How a server's exit is named: its status, or the signal that ended it.
 * @param {number | null} code
 * @param {string | null} signal
 * @param {string} language
 */
function exitStatus(code, signal, language) {
  const chinese = language.toLowerCase().startsWith("zh");
  if (signal) return chinese ? `信号 ${signal}` : `signal ${signal}`;
  return chinese ? `退出状态 ${code}` : `exit status ${code}`;
}

/**
 * Tells the player once per window that the server cannot run, with the way to the setting.
 * @param {string} text
 */
async function tellOfFailure(text) {
  if (toldOfFailure) return;
  toldOfFailure = true;
  const settings = failureText("settings", vscode.env.language);
  if ((await vscode.window.showErrorMessage(text, settings)) === settings)
    await vscode.commands.executeCommand("workbench.action.openSettings", "zentavo.serverPath");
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

/**
 * Reopens a document in the encoding its bytes are in. VS Code refuses to for a document with unsaved
 * changes (its text would change under them): the player is told when asked (the quick fix), and the
 * finding stays where the server asked on opening.
 * @param {string} uri
 * @param {string} encoding the server's name of it
 * @param {boolean} asked by the player, through the quick fix
 */
async function reopenWithEncoding(uri, encoding, asked) {
  try {
    await vscode.workspace.openTextDocument(vscode.Uri.parse(uri), { encoding: vscodeEncoding(encoding) });
  } catch (error) {
    if (asked) await vscode.window.showWarningMessage(String(error instanceof Error ? error.message : error));
  }
}

/** @param {vscode.ExtensionContext} context */
function activate(context) {
  const settings = vscode.workspace.getConfiguration("zentavo");
  const configured = settings.get("serverPath", "");
  const command = serverPath(context.extensionPath, process.platform, configured, process.arch);
  context.subscriptions.push(
    vscode.commands.registerCommand("zentavo.reopenWithEncoding",
      (/** @type {string} */ uri, /** @type {string} */ encoding) => reopenWithEncoding(uri, encoding, true)));
  const language = vscode.env.language;
  const problem = serverProblem(command, Boolean(configured), process.platform);
  if (problem || !command) {
    const values = { path: problem ? problem.path : "", platform: `${process.platform}-${process.arch}` };
    void tellOfFailure(failureText(problem ? problem.reason : "noServer", language, values));
    return Promise.resolve();
  }
  /** @returns {Promise<import("child_process").ChildProcess>} */
  const start = async () => {
    const server = spawn(command, ["--lsp"], { stdio: "pipe", windowsHide: true });
    server.on("error", error => void tellOfFailure(failureText("notExecutable", language, { path: `${command} (${error.message})` })));
    server.on("exit", (code, signal) => {
      if (!stopping) void tellOfFailure(failureText("exited", language, { path: command, status: exitStatus(code, signal, language) }));
    });
    return server;
  };
  client = new LanguageClient(
    "zentavo",
    "Zentavo",
    start,
    {
      documentSelector: [{ scheme: "file", language: "qova" }],
      initializationOptions: initializationOptions(settings.get("gameFolder", "")),
      synchronize: { configurationSection: "zentavo" },
      // The exit is told above, with its status: the client neither restarts it nor says it again.
      errorHandler: {
        error: () => ({ action: ErrorAction.Continue }),
        closed: () => ({ action: CloseAction.DoNotRestart, handled: true }),
      },
    });
  // The server asks at once when VS Code opened a file in another encoding than its bytes are in.
  client.onNotification("zentavo/reopenWithEncoding",
    (/** @type {{ uri: string, encoding: string }} */ params) => reopenWithEncoding(params.uri, params.encoding, false));
  return client.start().catch(() => {
    // Told by the exit above; the client's own error is in its output.
  });
}

function deactivate() {
  stopping = true;
  return client ? client.stop() : undefined;
}

module.exports = {
  activate, deactivate, serverPath, serverProblem, failureText, exitStatus, initializationOptions, vscodeEncoding,
  reopenWithEncoding,
};
