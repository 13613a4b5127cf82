// The script editor: CodeMirror with line numbers, and one marked line for the script's error.
import { EditorView, basicSetup } from 'codemirror';
import { StateEffect, StateField, RangeSetBuilder } from '@codemirror/state';
import { Decoration, GutterMarker, gutter } from '@codemirror/view';

const markLine = StateEffect.define();  // a line number from 1, or 0 for none

const errorLine = StateField.define({
  create: () => 0,
  update(line, tr) {
    for (const e of tr.effects) if (e.is(markLine)) line = e.value;
    // Typing moves the text under the mark: the mark goes until the next run says again.
    return tr.docChanged ? 0 : line;
  },
});

const lineDecoration = Decoration.line({ class: 'cm-errorLine' });

const errorDecorations = EditorView.decorations.compute([errorLine, 'doc'], (state) => {
  const line = state.field(errorLine);
  const builder = new RangeSetBuilder();
  if (line >= 1 && line <= state.doc.lines) {
    const at = state.doc.line(line).from;
    builder.add(at, at, lineDecoration);
  }
  return builder.finish();
});

class ErrorMarker extends GutterMarker {
  toDOM() {
    const span = document.createElement('span');
    span.className = 'cm-errorMark';
    span.textContent = '●';
    span.title = 'the script stopped here';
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
  lineMarkerChange: (u) => u.transactions.some((tr) => tr.effects.some((e) => e.is(markLine))),
  initialSpacer: () => new ErrorMarker(),
});

export class ScriptEditor {
  // onChange is called after every change a person makes.
  constructor(parent, onChange) {
    this.view = new EditorView({
      parent,
      extensions: [
        basicSetup,
        errorLine,
        errorDecorations,
        errorGutter,
        EditorView.updateListener.of((u) => {
          if (u.docChanged && !this.replacing) onChange();
        }),
      ],
    });
  }

  get text() { return this.view.state.doc.toString(); }

  set text(text) {
    this.replacing = true;
    this.view.dispatch({ changes: { from: 0, to: this.view.state.doc.length, insert: text } });
    this.replacing = false;
  }

  // Marks line n (from 1); 0 clears the mark.
  mark(n) {
    if (this.view.state.field(errorLine) !== n) this.view.dispatch({ effects: markLine.of(n) });
  }
}
