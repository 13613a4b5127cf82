// The command table in docs/script-language.md is the page's language table (web/src/language.js)
// written as Markdown: this checks that the two agree, or with --write brings the docs up to date.
// It also checks the table against the engine's own command table (animator/dispatch.cpp).
//   node web/test/language_doc.mjs [--write]
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { COMMANDS, markdownReference } from '../src/language.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const docs = join(root, 'docs', 'script-language.md');

// Every command character the engine dispatches is in the table, and the table names no other
// ("\\" the main loop handles itself).
const dispatch = readFileSync(join(root, 'animator', 'dispatch.cpp'), 'utf8');
const engineChars = new Set([...dispatch.matchAll(/\{'(\\?.)', [A-Z]\w+/g)].map((m) => m[1]));
engineChars.add('\\');
const tableChars = new Set(COMMANDS.flatMap((c) => c.chars.split(' ')));
const missing = [...engineChars].filter((c) => !tableChars.has(c));
const extra = [...tableChars].filter((c) => !engineChars.has(c));
if (engineChars.size < 20 || missing.length || extra.length) {
  console.error(`FAIL the language table and the engine's commands differ: missing ${missing.join(' ')}; not commands ${extra.join(' ')}`);
  process.exit(1);
}
const BEGIN = '<!-- language table: made from web/src/language.js (node web/test/language_doc.mjs --write) -->';
const END = '<!-- end of language table -->';

const text = readFileSync(docs, 'utf8');
const from = text.indexOf(BEGIN), to = text.indexOf(END);
if (from < 0 || to < from) {
  console.error(`FAIL ${docs} has no language table between its markers`);
  process.exit(1);
}
const made = `${BEGIN}\n${markdownReference()}\n${END}`;
const current = text.slice(from, to + END.length);
if (process.argv[2] === '--write') {
  writeFileSync(docs, text.slice(0, from) + made + text.slice(to + END.length));
  console.log(`wrote the language table into ${docs}`);
} else if (current !== made) {
  const a = current.split('\n'), b = made.split('\n');
  const i = a.findIndex((line, k) => line !== b[k]);
  console.error(`FAIL the docs' language table differs from web/src/language.js at its line ${i + 1}:\n  docs: ${a[i]}\n  page: ${b[i]}`);
  process.exit(1);
} else {
  console.log('ok   the docs and the page have the same language table');
}
