// The script language as one table: every command, function and macro with its arguments, what it
// does and an example. The editor's colouring, tooltips and completion, the Reference panel and
// the command table in docs/script-language.md are all made from it.

// kind: how the engine reads what follows the command character.
//   none    nothing            expr    one expression          word   a name up to a blank
//   slot    a plain number     axis    an axis letter, then an expression
//   place   three expressions separated by ","                  child  a number, then an expression
//   childAxis  a number, an axis letter, an expression          digit  one digit
//   loop    an expression (the count)                           cond   a condition up to "["
//   assign  a digit, "=", an expression                         macro  a name and "( ... )"
export const COMMANDS = [
  { chars: 'W w', kind: 'none', args: '', meaning: 'draw in the highest colour (15, white), the colour at start', example: 'W P' },
  { chars: 'B b', kind: 'none', args: '', meaning: 'draw in colour 0, the background: drawing an object in it erases it', example: 'B P' },
  { chars: 'C c', kind: 'none', args: '', meaning: 'clear the screen', example: 'C' },
  { chars: '#', kind: 'expr', args: 'colour', meaning: 'draw in colour number colour (0 to 15; see the swatches)', example: '#4 P' },
  { chars: 'E e', kind: 'slot', args: 'n', meaning: 'select object slot n (1 to 9) for the commands after it', example: 'E1' },
  { chars: 'l', kind: 'word', args: 'name', meaning: 'load a wireframe object from name (.3d2 added) into the slot', example: 'E1 l box' },
  { chars: 'L', kind: 'word', args: 'name', meaning: 'load a compound object from name (.3ds added) into the slot', example: 'E2 L robot' },
  { chars: 'P p', kind: 'none', args: '', meaning: 'draw the current object in the current colour', example: 'W P' },
  { chars: 'm', kind: 'axis', args: 'axis d', meaning: 'move the object by d along the axis X, Y or Z', example: 'm X 10' },
  { chars: 's', kind: 'axis', args: 'axis f', meaning: 'scale the object by the factor f along the axis, about its centre', example: 's Y 1.1' },
  { chars: 'r', kind: 'axis', args: 'axis a', meaning: 'turn the object by a degrees about the axis through its centre', example: 'r Z 5' },
  { chars: 'G g', kind: 'place', args: 'x, y, z', meaning: "move the object's centre to the point (x, y, z)", example: 'G 0, 0, 50' },
  { chars: 'Z z', kind: 'none', args: '', meaning: "move the object's centre back to the origin", example: 'Z' },
  { chars: 'M', kind: 'child', args: 'n d', meaning: 'move child n of a compound object by d along the last axis used', example: 'M 2 10' },
  { chars: 'S', kind: 'childAxis', args: 'n axis f', meaning: 'scale child n of a compound object by f along the axis', example: 'S 2 X 1.5' },
  { chars: 'R', kind: 'childAxis', args: 'n axis a', meaning: 'turn child n of a compound object by a degrees about the axis', example: 'R 2 Z 90' },
  { chars: 'O o', kind: 'digit', args: '0 or 1', meaning: 'projection: O0 parallel (z up the screen), O1 perspective (y up, z towards you)', example: 'O1' },
  { chars: '>', kind: 'loop', args: 'count', meaning: 'repeat the text up to the matching < count + 1 times', example: '> 359 W P B P r Z 1 <' },
  { chars: '<', kind: 'none', args: '', meaning: 'end of a loop: back to its > until the count is used up', example: '> 2 P <' },
  { chars: '?', kind: 'cond', args: 'a op b [ then | else ]', meaning: 'run then when a op b holds (op: = < > <> != <= >=), else otherwise', example: '? 0 = V1 [ W | B ]' },
  { chars: '|', kind: 'none', args: '', meaning: 'in a condition: the end of then, the start of else', example: '? V1 > 3 [ P | C ]' },
  { chars: ']', kind: 'none', args: '', meaning: 'the end of a condition', example: '? V1 > 3 [ P ]' },
  { chars: 'V v', kind: 'assign', args: 'd = expr', meaning: 'store the value of expr in variable Vd (V0 to V9)', example: 'V1 = V1 + 1' },
  { chars: '!', kind: 'macro', args: 'NAME(arguments)', meaning: 'call a drawing macro (see the macros)', example: '!LINE(0, 0, 639, 479)' },
  { chars: '\\', kind: 'comment', args: '', meaning: 'the rest of the line is a comment', example: 'P \\ draw it' },
];

export const FUNCTIONS = [
  { name: 'SIN', args: 'x', meaning: 'the sine of x radians', example: 'r Z 10*@SIN(V1)' },
  { name: 'COS', args: 'x', meaning: 'the cosine of x radians', example: 'm X 5*@COS(V1)' },
  { name: 'TAN', args: 'x', meaning: 'the tangent of x radians (0 where cos x is 0)', example: 'V2 = @TAN(0.5)' },
  { name: 'COTAN', args: 'x', meaning: 'the cotangent of x radians (0 where sin x is 0)', example: 'V2 = @COTAN(0.5)' },
  { name: 'SQR', args: 'x', meaning: 'x × x, the square (not the square root: use x^0.5)', example: 'V2 = @SQR(V1)' },
  { name: 'ABS', args: 'x', meaning: 'x without its sign', example: 'V2 = @ABS(V1 - 5)' },
  { name: 'LN', args: 'x', meaning: 'the natural logarithm (0 for x ≤ 0)', example: 'V2 = @LN(10)' },
  { name: 'LOG10', args: 'x', meaning: 'the logarithm to base 10 (0 for x ≤ 0)', example: 'V2 = @LOG10(1000)' },
  { name: 'LOG2', args: 'x', meaning: 'the logarithm to base 2 (0 for x ≤ 0)', example: 'V2 = @LOG2(8)' },
  { name: 'EXP', args: 'x', meaning: 'e to the power x', example: 'V2 = @EXP(1)' },
  { name: 'ARCTAN', args: 'x', meaning: 'the arc tangent, −π/2 to π/2', example: 'V2 = @ARCTAN(1)' },
  { name: 'ARCCOS', args: 'x', meaning: 'arctan(√(1 − x²) / x): right for 0 < x < 1', example: 'V2 = @ARCCOS(0.5)' },
  { name: 'RANDOM', args: 'n', meaning: 'a whole number from 0 to n − 1, the same sequence every run', example: '#@RANDOM(16)' },
  { name: 'E', args: '', meaning: 'e = 2.71828…', example: 'V2 = @E' },
  { name: 'PI', args: '', meaning: 'π = 3.14159…', example: 'r Z @PI*10' },
];

export const MACROS = [
  { name: 'GOTOXY', args: 'x, y', meaning: 'draws nothing: sets where TEXTOUT writes', example: '!GOTOXY(10, 20)' },
  { name: 'TEXTOUT', args: "'text'", meaning: 'writes the text, 8 × 8 pixels a character', example: "!TEXTOUT('Hello')" },
  { name: 'LINE', args: 'x1, y1, x2, y2', meaning: 'draws a line (screen pixels, 0, 0 at the top left)', example: '!LINE(0, 0, 639, 479)' },
  { name: 'RECTANGLE', args: 'x1, y1, x2, y2', meaning: "draws a rectangle's outline", example: '!RECTANGLE(10, 10, 100, 60)' },
  { name: 'ELLIPSE', args: 'x, y, rx, ry', meaning: 'draws an ellipse about (x, y) with the radii rx and ry', example: '!ELLIPSE(320, 240, 100, 50)' },
];

// The 16 colours by number, as the reference shows them.
export const COLOUR_NAMES = ['black', 'blue', 'green', 'cyan', 'red', 'magenta', 'brown',
  'light grey', 'dark grey', 'light blue', 'light green', 'light cyan', 'light red',
  'light magenta', 'yellow', 'white'];

const byChar = new Map();
for (const c of COMMANDS) for (const ch of c.chars.split(' ')) byChar.set(ch, c);
export const commandFor = (ch) => byChar.get(ch);
export const functionFor = (name) => FUNCTIONS.find((f) => f.name === name.toUpperCase());
export const macroFor = (name) => MACROS.find((m) => m.name === name.toUpperCase());

function cell(text) {
  return text.replace(/\|/g, '\\|');
}
function code(text) {
  return text.includes('`') ? `\`\` ${text} \`\`` : `\`${text}\``;
}

// The reference as Markdown tables, the text the documentation holds between its markers.
export function markdownReference() {
  const lines = ['| command | arguments | effect | example |', '|---|---|---|---|'];
  for (const c of COMMANDS)
    lines.push(`| ${c.chars.split(' ').map(code).map(cell).join(' ')} | ${c.args ? cell(`*${c.args}*`) : ''} | ${cell(c.meaning)} | ${cell(code(c.example))} |`);
  lines.push('', '| function | value | example |', '|---|---|---|');
  for (const f of FUNCTIONS)
    lines.push(`| ${code(`@${f.name}${f.args ? `(${f.args})` : ''}`)} | ${cell(f.meaning)} | ${cell(code(f.example))} |`);
  lines.push('', '| macro | arguments | draws | example |', '|---|---|---|---|');
  for (const m of MACROS)
    lines.push(`| ${code(`!${m.name}`)} | ${cell(m.args)} | ${cell(m.meaning)} | ${cell(code(m.example))} |`);
  return lines.join('\n');
}
