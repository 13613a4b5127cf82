// Reading a script as the engine reads it, without running it: the pieces the editor colours and
// explains (a command and its arguments, numbers, variables, functions, macro calls, names,
// texts, comments) and the warnings for what the engine accepts silently but is most likely a
// mistake (a letter that is no command, a loop never closed, an expression cut short).
import { commandFor, functionFor, macroFor } from './language.js';

const OPERATOR = /[+\-*/%^]/;
const CONDITION_OPS = ['<>', '!=', '<=', '>=', '=', '<', '>'];

// Scans text: { tokens: [{from, to, type, info}], warnings: [{from, to, line, message}] } with
// offsets into text. type is one of command, number, variable, function, macro, string, comment,
// name, axis, operator, unknown.
export function scanScript(text) {
  const tokens = [], warnings = [];
  const openLoops = [];
  let lineStart = 0, lineNo = 1;
  for (const line of text.split('\n')) {
    scanLine(line, lineStart, lineNo, tokens, warnings, openLoops);
    lineStart += line.length + 1;
    lineNo++;
  }
  for (const loop of openLoops)
    warnings.push({ from: loop.from, to: loop.from + 1, line: loop.line,
      message: 'This loop is never closed: no < ends it, so its text runs once and the loop never repeats.' });
  warnings.sort((a, b) => a.from - b.from);
  return { tokens, warnings };
}

function scanLine(line, base, lineNo, tokens, warnings, openLoops) {
  let i = 0;
  const n = line.length;
  const add = (from, to, type, info) => { if (to > from) tokens.push({ from: base + from, to: base + to, type, info }); };
  const warn = (from, to, message) => warnings.push({ from: base + from, to: base + Math.max(to, from + 1), line: lineNo, message });
  const blanks = () => { while (i < n && (line[i] === ' ' || line[i] === '\t')) i++; };

  // Nesting is followed as deep as the engine follows it; deeper text is left uncoloured.
  let depth = 0;
  const MAX_DEPTH = 512;

  // One operand: a number, a variable, a function, a bracketed expression, a signed operand.
  function operand() {
    if (depth >= MAX_DEPTH) { i = n; return true; }
    depth++;
    try {
      return operandAt();
    } finally {
      depth--;
    }
  }

  function operandAt() {
    blanks();
    const start = i;
    const c = line[i];
    if (c === undefined) return false;
    if (c === '+' || c === '-') { add(i, i + 1, 'operator'); i++; return operand(); }
    if (/[0-9]/.test(c)) {
      const m = /^[0-9]+(\.[0-9]*)?([Ee][0-9]+)?/.exec(line.slice(i));
      i += m[0].length;
      add(start, i, 'number');
      return true;
    }
    if (c === 'V' || c === 'v') {
      const m = /^[Vv] ?[0-9]/.exec(line.slice(i));
      if (!m) return false;
      i += m[0].length;
      add(start, i, 'variable', { variable: m[0].at(-1) });
      return true;
    }
    if (c === '@') {
      const m = /^@[A-Za-z0-9]*/.exec(line.slice(i));
      i += m[0].length;
      const f = functionFor(m[0].slice(1));
      add(start, i, 'function', { fn: f, name: m[0].slice(1) });
      if (f && f.args) {
        blanks();
        if (line[i] === '(') { add(i, i + 1, 'operator'); i++; expression(); blanks(); if (line[i] === ')') { add(i, i + 1, 'operator'); i++; } }
      }
      return true;
    }
    if (c === '(') {
      add(i, i + 1, 'operator');
      i++;
      expression();
      blanks();
      if (line[i] === ')' || line[i] === ']') { add(i, i + 1, 'operator'); i++; }
      return true;
    }
    if (c === ';') { i++; return true; }
    return false;
  }

  // An expression: operands joined by operators. An operator with nothing after it is cut short.
  function expression() {
    if (!operand()) return false;
    for (;;) {
      const save = i;
      blanks();
      if (i < n && OPERATOR.test(line[i])) {
        const at = i;
        add(i, i + 1, 'operator');
        i++;
        if (!operand()) {
          warn(at, at + 1, `The expression is cut short after "${line[at]}": the missing value counts as 0.`);
          return true;
        }
      } else {
        i = save;
        return true;
      }
    }
  }

  // The engine takes the next character as the axis whatever it is; one other than X, Y, Z stops
  // the script with "Bad Axis found", which the check reports.
  function axis() {
    blanks();
    if (i < n && line[i] !== '\\') {
      add(i, i + 1, 'axis', { axis: line[i].toUpperCase(), bad: !/[XYZxyz]/.test(line[i]) });
      i++;
    }
  }

  function word(type) {
    blanks();
    const start = i;
    while (i < n && line[i] !== ' ' && line[i] !== '(' && line[i] !== '\\') i++;
    add(start, i, type);
  }

  while (i < n) {
    const c = line[i];
    if (c === ' ' || c === '\t') { i++; continue; }
    if (c === '\\') { add(i, n, 'comment'); return; }
    const entry = commandFor(c);
    if (!entry) {
      if (/[A-Za-z]/.test(c)) {
        add(i, i + 1, 'unknown');
        warn(i, i + 1, `"${c}" is not a command: it is stepped over and does nothing.`);
      }
      i++;
      continue;
    }
    const at = i;
    add(i, i + 1, 'command', { entry, ch: c });
    i++;
    switch (entry.kind) {
      case 'expr': expression(); break;
      case 'loop': expression(); openLoops.push({ from: base + at, line: lineNo }); break;
      case 'none':
        if (c === '<') openLoops.pop();
        break;
      case 'slot': case 'digit': {
        blanks();
        const m = /^[0-9.]+/.exec(line.slice(i));
        if (m) { add(i, i + m[0].length, 'number'); i += m[0].length; }
        break;
      }
      case 'word': word('name'); break;
      case 'axis': axis(); expression(); break;
      case 'child': operand(); expression(); break;
      case 'childAxis': operand(); axis(); expression(); break;
      case 'place':
        for (let k = 0; k < 3; k++) {
          expression();
          blanks();
          if (k < 2 && line[i] === ',') { add(i, i + 1, 'operator'); i++; }
        }
        break;
      case 'assign': {
        i = at;
        tokens.pop();
        const m = /^[Vv] ?[0-9]/.exec(line.slice(i));
        if (m) {
          add(i, i + m[0].length, 'variable', { variable: m[0].at(-1), assigns: true });
          i += m[0].length;
          blanks();
          if (line[i] === '=') { add(i, i + 1, 'operator'); i++; expression(); }
        } else {
          add(i, i + 1, 'command', { entry, ch: c });
          i++;
        }
        break;
      }
      case 'cond': {
        expression();
        blanks();
        const op = CONDITION_OPS.find((o) => line.startsWith(o, i));
        if (op) { add(i, i + op.length, 'operator'); i += op.length; expression(); }
        blanks();
        if (line[i] === '[') { add(i, i + 1, 'operator'); i += 2; }
        break;
      }
      case 'macro': {
        const m = /^[A-Za-z0-9_]*/.exec(line.slice(i));
        const macro = macroFor(m[0]);
        add(i, i + m[0].length, 'macro', { macro, name: m[0] });
        i += m[0].length;
        blanks();
        if (line[i] !== '(') break;
        add(i, i + 1, 'operator');
        i++;
        for (;;) {
          blanks();
          const q = line[i];
          if (q === "'" || q === '"') {
            const end = line.indexOf(q, i + 1);
            const stop = end < 0 ? n : end + 1;
            add(i, stop, 'string');
            i = stop;
          } else if (!expression()) {
            break;
          }
          blanks();
          if (line[i] === ',') { add(i, i + 1, 'operator'); i++; continue; }
          break;
        }
        blanks();
        if (line[i] === ')') { add(i, i + 1, 'operator'); i += 2; }
        break;
      }
      default: break;
    }
  }
}

// The token under offset pos, if any.
export function tokenAt(tokens, pos) {
  for (const t of tokens) if (t.from <= pos && pos < t.to) return t;
  return null;
}
