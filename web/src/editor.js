// The script editor: CodeMirror with line numbers and wrapped lines, colouring and tooltips that
// follow the engine's reading of the script, completion of function and macro names, warnings,
// the line of the script's error and the line that ran at the moment the screen shows.
// Nothing is ever typed for the user: no brackets or quotes are closed automatically.
import { EditorView, Decoration, GutterMarker, gutter, hoverTooltip, keymap, lineNumbers,
  highlightActiveLine, highlightActiveLineGutter, drawSelection } from '@codemirror/view';
import { EditorState, StateEffect, StateField, RangeSetBuilder } from '@codemirror/state';
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { autocompletion } from '@codemirror/autocomplete';
import { FUNCTIONS, MACROS } from './language.js';
import { scanScript, tokenAt } from './scan.js';

const markError = StateEffect.define();      // a line number from 1, or 0 for none
const markExecuting = StateEffect.define();  // likewise

function lineField(effect) {
  return StateField.define({
    create: () => 0,
    update(line, tr) {
      for (const e of tr.effects) if (e.is(effect)) line = e.value;
      // Typing moves the text under the mark: the mark goes until it is set again.
      return tr.docChanged ? 0 : line;
    },
  });
}
const errorLine = lineField(markError);
const executingLine = lineField(markExecuting);

// The script read as the engine reads it, kept with the text.
const scanned = StateField.define({
  create: (state) => scanScript(state.doc.toString()),
  update: (value, tr) => (tr.docChanged ? scanScript(tr.state.doc.toString()) : value),
});

const TOKEN_CLASS = { command: 'cm-z-command', number: 'cm-z-number', variable: 'cm-z-variable',
  function: 'cm-z-function', macro: 'cm-z-macro', string: 'cm-z-string', comment: 'cm-z-comment',
  name: 'cm-z-name', axis: 'cm-z-axis', operator: 'cm-z-operator', unknown: 'cm-z-unknown' };
const marks = Object.fromEntries(Object.entries(TOKEN_CLASS).map(([k, c]) => [k, Decoration.mark({ class: c })]));
const warningMark = Decoration.mark({ class: 'cm-z-warning' });

const colouring = EditorView.decorations.compute([scanned], (state) => {
  const { tokens, warnings } = state.field(scanned);
  const ranges = tokens.map((t) => marks[t.type].range(t.from, t.to));
  for (const w of warnings) ranges.push(warningMark.range(w.from, Math.min(w.to, state.doc.length)));
  return Decoration.set(ranges, true);
});

const errorDecoration = Decoration.line({ class: 'cm-errorLine' });
const executingDecoration = Decoration.line({ class: 'cm-executing' });

const lineDecorations = EditorView.decorations.compute([errorLine, executingLine, 'doc'], (state) => {
  const builder = new RangeSetBuilder();
  const error = state.field(errorLine), executing = state.field(executingLine);
  for (let n = 1; n <= state.doc.lines; n++) {
    if (n !== error && n !== executing) continue;
    const at = state.doc.line(n).from;
    if (n === executing) builder.add(at, at, executingDecoration);
    if (n === error) builder.add(at, at, errorDecoration);
  }
  return builder.finish();
});

class ErrorMarker extends GutterMarker {
  toDOM() {
    const span = document.createElement('span');
    span.className = 'cm-errorMark';
    span.textContent = '●';
    span.title = 'the script stops here';
    return span;
  }
}

const errorGutter = gutter({
  class: 'cm-errorGutter',
  markers(view) {
    const line = view.state.field(errorLine);
    const builder = new RangeSetBuilder();
    if (line >= 1 && line <= view.state.doc.lines) {
      const at = view.state.doc.line(line).from;
      builder.add(at, at, new ErrorMarker());
    }
    return builder.finish();
  },
  lineMarkerChange: (u) => u.transactions.some((tr) => tr.effects.some((e) => e.is(markError))),
  initialSpacer: () => new ErrorMarker(),
});

// What a piece of the script does, for its tooltip: [heading, text, example].
export function explain(token, text) {
  const piece = text.slice(token.from, token.to);
  const info = token.info ?? {};
  switch (token.type) {
    case 'command': {
      const e = info.entry;
      return [`${info.ch}${e.args ? ` ${e.args}` : ''}`, e.meaning, e.example];
    }
    case 'function':
      return info.fn
        ? [`@${info.fn.name}${info.fn.args ? `(${info.fn.args})` : ''}`, info.fn.meaning, info.fn.example]
        : [piece, 'not a function: it counts as 0 and ends the expression', '@SIN(1)'];
    case 'macro':
      return info.macro
        ? [`!${info.macro.name}(${info.macro.args})`, info.macro.meaning, info.macro.example]
        : [`!${info.name}`, 'not a macro: the script stops with "Unknow Macro"', '!LINE(0, 0, 639, 479)'];
    case 'variable':
      return [`V${info.variable}`, `variable ${info.variable} (V0 to V9), 0 when the script starts` +
        (info.assigns ? '; this stores a value in it' : ''), `V${info.variable} = V${info.variable} + 1`];
    case 'axis':
      return info.bad
        ? [`axis ${info.axis}`, 'not an axis: the script stops here with "Bad Axis found"; use X, Y or Z', 'r Z 10']
        : [`axis ${info.axis}`, 'the axis to move, scale or turn along (see the axes in the Reference)', `r ${info.axis} 10`];
    case 'name':
      return [piece, 'the object file to load, found by name as the program finds it', 'l box'];
    case 'unknown':
      return [piece, 'not a command: stepped over, it does nothing', 'P'];
    case 'comment':
      return ['\\ comment', 'the rest of the line is not run', '\\ a note'];
    default:
      return null;
  }
}

function tooltipFor(view, pos, side) {
  const { tokens } = view.state.field(scanned);
  const token = tokenAt(tokens, pos) ?? (side < 0 ? tokenAt(tokens, pos - 1) : null);
  if (!token) return null;
  const what = explain(token, view.state.doc.toString());
  if (!what) return null;
  return {
    pos: token.from,
    end: token.to,
    above: true,
    create() {
      const dom = document.createElement('div');
      dom.className = 'cm-z-tip';
      dom.setAttribute('role', 'tooltip');
      const [head, body, example] = what;
      const h = document.createElement('strong');
      h.textContent = head;
      const b = document.createElement('div');
      b.textContent = body;
      const x = document.createElement('code');
      x.textContent = `e.g. ${example}`;
      dom.append(h, b, x);
      return { dom };
    },
  };
}

// Completion of function names after "@" and macro names after "!".
function complete(context) {
  const fn = context.matchBefore(/@[A-Za-z0-9]*/);
  if (fn) {
    return { from: fn.from + 1, options: FUNCTIONS.map((f) => ({ label: f.name,
      apply: f.args ? `${f.name}(` : f.name, detail: f.args ? `(${f.args})` : '', info: f.meaning, type: 'function' })) };
  }
  const macro = context.matchBefore(/![A-Za-z]*/);
  if (macro) {
    return { from: macro.from + 1, options: MACROS.map((m) => ({ label: m.name, apply: `${m.name}(`,
      detail: `(${m.args})`, info: m.meaning, type: 'keyword' })) };
  }
  return null;
}

export class ScriptEditor {
  // onChange is called after every change a person makes; onWarnings with the warnings after
  // every change.
  constructor(parent, onChange, onWarnings = () => {}) {
    this.view = new EditorView({
      parent,
      state: EditorState.create({
        extensions: [
          lineNumbers(),
          highlightActiveLineGutter(),
          history(),
          drawSelection(),
          highlightActiveLine(),
          // Before the default keys, so Enter takes a completion that is offered.
          autocompletion({ override: [complete], closeOnBlur: true }),
          keymap.of([...defaultKeymap, ...historyKeymap]),
          EditorView.lineWrapping,
          EditorView.contentAttributes.of({ 'aria-label': 'Script' }),
          scanned,
          colouring,
          errorLine,
          executingLine,
          lineDecorations,
          errorGutter,
          hoverTooltip(tooltipFor, { hoverTime: 250 }),
          EditorView.updateListener.of((u) => {
            if (!u.docChanged) return;
            onWarnings(u.state.field(scanned).warnings);
            if (!this.replacing) onChange();
          }),
        ],
      }),
    });
    this.onWarnings = onWarnings;
  }

  get text() { return this.view.state.doc.toString(); }

  set text(text) {
    this.replacing = true;
    this.view.dispatch({ changes: { from: 0, to: this.view.state.doc.length, insert: text } });
    this.replacing = false;
  }

  get warnings() { return this.view.state.field(scanned).warnings; }

  // Inserts text at the cursor, as typed.
  insert(text) {
    const { from, to } = this.view.state.selection.main;
    this.view.dispatch({ changes: { from, to, insert: text }, selection: { anchor: from + text.length } });
    this.view.focus();
  }

  // Marks line n (from 1) as the error's; 0 clears the mark.
  mark(n) {
    if (this.view.state.field(errorLine) !== n) this.view.dispatch({ effects: markError.of(n) });
  }

  // Marks line n as the one that ran at the moment shown; 0 clears it.
  markExecuting(n) {
    if (this.view.state.field(executingLine) !== n) {
      const effects = [markExecuting.of(n)];
      if (n >= 1 && n <= this.view.state.doc.lines)
        effects.push(EditorView.scrollIntoView(this.view.state.doc.line(n).from, { y: 'nearest' }));
      this.view.dispatch({ effects });
    }
  }
}
