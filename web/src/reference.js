// The Reference panel: every command, function and macro with an example that a click inserts,
// the 16 colours as numbered swatches, and how X, Y and Z point on the screen in each projection.
import { COLOUR_NAMES, COMMANDS, FUNCTIONS, MACROS } from './language.js';

function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  Object.assign(e, props);
  e.append(...children);
  return e;
}

function table(heads, rows, insert) {
  const body = rows.map(([cells, example]) => el('tr', {},
    ...cells.map((c, i) => el(i === 0 ? 'th' : 'td', { scope: i === 0 ? 'row' : undefined }, c)),
    el('td', {}, el('button', {
      className: 'example', type: 'button', title: 'Insert at the cursor',
      onclick: () => insert(example),
    }, example))));
  return el('table', {}, el('thead', {}, el('tr', {}, ...heads.map((h) => el('th', {}, h)))),
    el('tbody', {}, ...body));
}

// Screen directions of the axes: [label, dx, dy] from the origin, y downwards.
const AXES = {
  'O0 parallel (the start)': [['X', 0.71, 0.71], ['Y', -0.71, 0.71], ['Z', 0, -1]],
  'O1 perspective': [['X', 1, 0], ['Y', 0, -1], ['Z', -0.45, 0.45]],
};
const AXIS_COLOURS = { X: '#ff5555', Y: '#55ff55', Z: '#5599ff' };

function axesPicture(title, axes) {
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('viewBox', '-60 -55 120 110');
  svg.setAttribute('width', '120');
  svg.setAttribute('height', '110');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', `${title}: ${axes.map(([a, dx, dy]) =>
    `${a} ${dy < -0.3 ? 'up' : dy > 0.3 ? 'down' : ''}${Math.abs(dx) > 0.3 && Math.abs(dy) > 0.3 ? '-' : ''}${dx > 0.3 ? 'right' : dx < -0.3 ? 'left' : ''}`).join(', ')}`);
  for (const [label, dx, dy] of axes) {
    const line = document.createElementNS(ns, 'line');
    for (const [k, v] of Object.entries({ x1: 0, y1: 0, x2: dx * 38, y2: dy * 38, stroke: AXIS_COLOURS[label], 'stroke-width': 2.5 }))
      line.setAttribute(k, v);
    const text = document.createElementNS(ns, 'text');
    for (const [k, v] of Object.entries({ x: dx * 50 - 4, y: dy * 50 + 5, fill: AXIS_COLOURS[label], 'font-size': 14, 'font-family': 'monospace' }))
      text.setAttribute(k, v);
    text.textContent = label;
    svg.append(line, text);
  }
  if (title.startsWith('O1')) {
    const t = document.createElementNS(ns, 'text');
    for (const [k, v] of Object.entries({ x: -58, y: 52, fill: '#8c919b', 'font-size': 10 })) t.setAttribute(k, v);
    t.textContent = 'Z: towards you';
    svg.append(t);
  }
  return el('figure', {}, svg, el('figcaption', {}, title));
}

// colours: the 16 colours as canvas pixels (0xAABBGGRR).
export function buildReference(parent, colours, insert) {
  const css = (c) => `rgb(${c & 0xff}, ${(c >> 8) & 0xff}, ${(c >> 16) & 0xff})`;
  const swatches = el('div', { className: 'swatches' }, ...[...colours].map((c, i) => el('button', {
    className: 'swatch', type: 'button', title: `#${i} ${COLOUR_NAMES[i]}: insert #${i}`,
    onclick: () => insert(`#${i} `),
  }, el('span', { className: 'chip', style: `background:${css(c)}` }), `${i} ${COLOUR_NAMES[i]}`)));
  parent.replaceChildren(
    el('h3', {}, 'Commands'),
    table(['command', 'does', 'example'],
      COMMANDS.map((c) => [[`${c.chars}${c.args ? ` ${c.args}` : ''}`, c.meaning], c.example]), insert),
    el('h3', {}, 'Functions (in any expression)'),
    table(['function', 'value', 'example'],
      FUNCTIONS.map((f) => [[`@${f.name}${f.args ? `(${f.args})` : ''}`, f.meaning], f.example]), insert),
    el('h3', {}, 'Macros'),
    table(['macro', 'draws', 'example'],
      MACROS.map((m) => [[`!${m.name}(${m.args})`, m.meaning], m.example]), insert),
    el('h3', {}, 'Colours (# and a number)'),
    swatches,
    el('h3', {}, 'Axes on the screen'),
    el('div', { className: 'axes' }, ...Object.entries(AXES).map(([t, a]) => axesPicture(t, a))),
  );
}
