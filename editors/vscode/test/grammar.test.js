// The grammar as VS Code tokenises it, with the libraries VS Code uses:
//   node test/grammar.test.js GRAMMAR.json ZENTAVO-LINE
// A line of every kind: its keyword, numbers, names, references and texture names.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const textmate = require("vscode-textmate");
const oniguruma = require("vscode-oniguruma");

const [grammarPath, zentavoLine] = process.argv.slice(-2).map(p => path.resolve(p));

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve("vscode-oniguruma/release/onig.wasm")).buffer;
  await oniguruma.loadWASM(wasm);
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({ createOnigScanner: s => new oniguruma.OnigScanner(s), createOnigString: s => new oniguruma.OnigString(s) }),
    loadGrammar: async () => textmate.parseRawGrammar(fs.readFileSync(grammarPath, "utf8"), grammarPath),
  });
  return registry.loadGrammar("source.qova");
}

// Each token of a line, with its innermost scope.
function tokens(grammar, line) {
  const { tokens } = grammar.tokenizeLine(line, textmate.INITIAL);
  return tokens.map(t => ({ text: line.slice(t.startIndex, t.endIndex), scope: t.scopes[t.scopes.length - 1] }));
}
const scopeOf = (list, text) => (list.find(t => t.text === text) || {}).scope;

// One line of every kind, as a player writes it.
const lines = {
  block: "block,Ruby Block,600,rock,3.0,5.0,0.5,ruby_block,1r3,264",
  item: "item,红宝石,4000,ruby",
  tool: "tool,红宝石镐,4001,ruby_pickaxe,pickaxe,RUBY",
  armor: "armor,Helmet,4002,ruby_helmet,helm,HANFU,hanfu",
  food: "food,Pie,4003,apple_pie,6,0.6,false",
  record: "record,4004,song,disc",
  worldgen: "worldgen,600,5,40,10,8,0",
  "tool material": "tool material,RUBY,2,500,7.0,3,10",
  "armor material": "armor material,HANFU,33,3,8,6,3,10",
  smelting: "smelting,600,4000,1,0.7",
  fuel: "fuel,263,1600",
  crafting: "crafting,红宝石镐,4000,pickaxe",
  "custom crafting": "custom crafting,' ws'-'w s'-' ws',w=280 s=287,500,1",
  "shapeless crafting": "shapeless crafting,334-339-339-339,340,1",
  "loot add": "loot add,dungeonChest,264,1,3,3",
  bno: "bno,1,石头",
  furnace: "furnace,熔炉,601,10.0,true,true,side,top,front,front_on",
  "furnace fuel": "furnace fuel,熔炉,263,1600",
  "furnace recipe": "furnace recipe,熔炉,600,4000,1,0.7",
  ino: "ino,264,钻石",
  bto: "bto,1,stone_new",
  ito: "ito,264,diamond_new",
};

test("every kind's keyword is a keyword, and its numbers numbers", async () => {
  const grammar = await loadGrammar();
  const keywords = execFileSync(zentavoLine, ["--list"], { env: { ...process.env, LANG: "C.UTF-8" } })
    .toString().trim().split("\n").map(row => row.split("\t")[1]);
  assert.equal(keywords.length, 22);
  for (const keyword of keywords) {
    const list = tokens(grammar, lines[keyword]);
    assert.equal(list[0].text, keyword, lines[keyword]);
    assert.equal(list[0].scope, "keyword.control.kind.qova", keyword);
    assert.equal(scopeOf(list, ","), "punctuation.separator.qova", keyword);
  }
  assert.equal(scopeOf(tokens(grammar, lines.fuel), "1600"), "constant.numeric.qova");
  assert.equal(scopeOf(tokens(grammar, lines.block), "3.0"), "constant.numeric.qova");
  assert.equal(scopeOf(tokens(grammar, lines.worldgen), "40"), "constant.numeric.qova");
});

test("names lines define, references to them, textures, words and true or false", async () => {
  const grammar = await loadGrammar();
  assert.equal(scopeOf(tokens(grammar, lines["tool material"]), "RUBY"), "entity.name.type.qova");
  assert.equal(scopeOf(tokens(grammar, lines.tool), "RUBY"), "variable.other.reference.qova");
  assert.equal(scopeOf(tokens(grammar, lines.tool), "红宝石镐"), "entity.name.type.qova");
  assert.equal(scopeOf(tokens(grammar, lines.crafting), "红宝石镐"), "variable.other.reference.qova");
  assert.equal(scopeOf(tokens(grammar, lines["furnace fuel"]), "熔炉"), "variable.other.reference.qova");
  assert.equal(scopeOf(tokens(grammar, lines.tool), "ruby_pickaxe"), "string.other.texture.qova");
  assert.equal(scopeOf(tokens(grammar, lines.armor), "hanfu"), "string.other.texture.qova");
  assert.equal(scopeOf(tokens(grammar, lines.tool), "pickaxe"), "support.constant.qova");
  assert.equal(scopeOf(tokens(grammar, lines.food), "false"), "constant.language.boolean.qova");
  // A line of no kind's shape still shows its keyword and numbers; a full-width comma is marked.
  const broken = tokens(grammar, "fuel,263，1600");
  assert.equal(broken[0].scope, "keyword.control.kind.qova");
  assert.equal(scopeOf(broken, "，"), "invalid.illegal.full-width-comma.qova");
  assert.equal(scopeOf(tokens(grammar, "fule,1"), "fule"), "source.qova");  // no keyword: no scope of its own
});
