// A program's page in its two forms, from the program's loader and
// WebAssembly (emscripten's PROGRAM.js and PROGRAM.wasm) and the page's parts:
//   PAGE          one file, opens from disk: its style, script and
//                 WebAssembly and the screen's font inside (the wasm and
//                 the font as base64 text)
//   SITE/index.html  for a site with a strict policy: no inline script or
//                 style, the files beside it (the loader as quorvandine.js
//                 and quorvandine.wasm, the names the page's scripts load)
// and the Content-Security-Policy the single file needs, with the sha256
// sources of its inline scripts and styles (PAGE.csp). Both forms hold the
// program's first screen (FIRST_SCREEN, from the program on the first
// screen's host) already drawn, so that the first frame shows it before the
// WebAssembly has started; the program's first drawing replaces it with
// the same rows. NAME, the program's, is the page's title and the name its
// notes give. Both carry the licence of the library inside them (LICENSE:
// its copyright line in the help text, the whole text in a comment at the
// top), whatever the program.
//   node assemble.mjs --parts=DIR --program=BUILD/PROGRAM --name=NAME --font=WOFF2
//                     --first-screen=JSON --licence=LICENSE --page=PAGE.html --site=SITE
// (quorvandine_add_page runs it.)
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const options = {};
for (const arg of process.argv.slice(2)) {
  const option = /^--([a-z-]+)=(.*)$/s.exec(arg);
  if (!option) throw new Error(`assemble.mjs: not an option: ${arg}`);
  options[option[1]] = option[2];
}
for (const name of ['parts', 'program', 'name', 'font', 'first-screen', 'licence', 'page', 'site'])
  if (!options[name]) throw new Error(`assemble.mjs: no --${name}=`);
const { parts: src, program, name: programName, font: fontFile, licence: licenceFile, page: pageFile, site } = options;
const read = (dir, name) => readFileSync(join(dir, name), 'utf8');
const shell = read(src, 'shell.html');
// The page's style, the on-screen keys' and the screen's font (cut by the
// build: screen-font.woff2).
const pageCss = `${read(src, 'page.css')}${read(src, 'touch.css')}`;
const font = readFileSync(fontFile);
const fontFace = (url) => `/* The screen's font: the PC's 256 characters from GNU Unifont 15 (8 × 16
   cells), copyright Roman Czyborra, Paul Hardy, Qianqian Fang, Andrew Miller,
   Johnnie Weaver, David Corbett, Nils Moskopp, Rebecca Bettencourt et al.,
   used under the SIL Open Font License 1.1 (https://openfontlicense.org). */
@font-face { font-family: "Screen Unifont"; font-display: block; src: url(${url}) format("woff2"); }
`;
const noscriptCss = read(src, 'noscript.css');
const icon = read(src, 'favicon.svg').trim();
const loader = readFileSync(`${program}.js`, 'utf8');
const wasm = readFileSync(`${program}.wasm`);
const first = JSON.parse(readFileSync(options['first-screen'], 'utf8'));

// The first screen as page.js draws it (setStyle, drawRow, placeCursor: the page's
// tests hold the two to the same rows): a span per run of one attribute, the
// row's backgrounds a stripe per run of one colour. The backgrounds and the
// cursor's place go in the style, since a strict policy refuses style
// attributes; page.js's own settings override them from its first drawing.
const escapeHtml = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const licence = readFileSync(licenceFile, 'utf8').trimEnd();
// A comment cannot hold "--"; the help's line is the copyright's own.
if (licence.includes('--')) throw new Error(`${licenceFile} holds "--", which an HTML comment cannot`);
const copyright = licence.split('\n').find((l) => /^Copyright\b/.test(l));
if (!copyright) throw new Error(`${licenceFile} has no line starting "Copyright"`);
const licenceParts = { licence: `<!--\nQuorvandine\n\n${licence}\n-->`, copyright: escapeHtml(copyright) };

function firstScreen() {
  const rows = [], rules = [];
  first.rows.forEach((cells, r) => {
    const look = (c) => cells[c];
    let spans = '', from = 0;
    const stripes = [];
    for (let c = 0; c < 80;) {
      const [, attr, fg, bg, flags] = look(c);
      let text = '';
      for (; c < 80 && look(c)[1] === attr; c++)
        text += flags & 4 ? ' ' : String.fromCodePoint(look(c)[0]);
      const cls = `f${fg}${flags & 1 ? ' u' : ''}${flags & 2 ? ' k' : ''}${bg !== 0 ? ' m' : ''}`;
      spans += `<span class="${cls}">${escapeHtml(text)}</span>`;
      if (c === 80 || look(c)[3] !== bg) {
        stripes.push(`var(--b${bg}) ${from}ch ${c}ch`);
        from = c;
      }
    }
    rows.push(`<div class="row">${spans}</div>`);
    const background = stripes.length === 1 ? `var(--b${cells[0][3]})`
      : `linear-gradient(to right, ${stripes.join(', ')})`;
    rules.push(`#screen > .row:nth-child(${r + 1}) { background: ${background}; }`);
  });
  let [col, row, start, end, lines] = first.cursor;
  if (lines === 0) return { html: `${rows.join('')}<div id="cursor" hidden></div>`, css: `${rules.join('\n')}\n` };
  if (start > end || start >= lines) {
    start = 0;
    end = lines - 1;
  }
  end = Math.min(end, lines - 1);
  rules.push(`#cursor { left: ${col}ch; top: ${row + start / lines}em; height: max(2px, ${(end - start + 1) / lines}em); }`);
  return { html: `${rows.join('')}<div id="cursor"></div>`, css: `/* The first screen's backgrounds and cursor */\n${rules.join('\n')}\n` };
}
const screen = firstScreen();
// The first script (early.js, then view.js): shows the first screen in the
// view the window calls for, keeps what is typed, then starts the program's
// script, which the single file holds as text.
const earlyText = `${read(src, 'early.js')}${read(src, 'view.js')}`;
// Its comment lines left out of the single file.
const early = earlyText.replace(/^\s*\/\/.*\n/gm, '');

// The program's name wherever the shell says it (its title first).
if (!/<title><!--name--><\/title>/.test(shell)) throw new Error('shell.html has no <title><!--name--></title>');
const named = shell.replaceAll('<!--name-->', () => escapeHtml(programName));
function fill(parts) {
  let html = named;
  for (const [name, text] of Object.entries(parts)) {
    const mark = `<!--${name}-->`;
    if (!html.includes(mark)) throw new Error(`shell.html has no ${mark}`);
    // A function, so that "$" in the text stays as it is.
    html = html.replace(mark, () => text);
  }
  return html;
}
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// "</script" and "<!--" cannot appear inside the program's text (the first
// ends it, the second changes how the rest is parsed); the loader, minified,
// writes neither, and base64 has no "<".
if (/<\/script|<!--/i.test(loader)) throw new Error('the loader holds "</script" or "<!--"');
const script = `var quorvandineWasm="${wasm.toString('base64')}";\n${loader}`;
const css = `${pageCss}${screen.css}`;
const style = `\n${css}${fontFace(`data:font/woff2;base64,${font.toString('base64')}`)}`;
const noscriptStyle = noscriptCss.replace(/\/\*[\s\S]*?\*\/\s*/g, '');
writeFileSync(pageFile, fill({
  ...licenceParts,
  icon: `<link rel="icon" href="data:image/svg+xml,${encodeURIComponent(icon)}">`,
  early: `<script>${early}</script>`,
  style: `<style>${style}</style>`,
  screen: screen.html,
  'noscript-style': `<noscript><style>${noscriptStyle}</style></noscript>`,
  script: `<script type="text/plain" id="program">${script}</script>`,
}));

mkdirSync(site, { recursive: true });
writeFileSync(join(site, 'index.html'), fill({
  ...licenceParts,
  icon: '<link rel="icon" href="favicon.svg">',
  early: '<script src="early.js"></script>',
  style: '<link rel="stylesheet" href="page.css">',
  screen: screen.html,
  'noscript-style': '<noscript><link rel="stylesheet" href="noscript.css"></noscript>',
  script: '',
}));
for (const name of ['noscript.css', 'favicon.svg']) copyFileSync(join(src, name), join(site, name));
writeFileSync(join(site, 'early.js'), earlyText);
writeFileSync(join(site, 'page.css'), `${css}${fontFace('screen-font.woff2')}`);
writeFileSync(join(site, 'screen-font.woff2'), font);
copyFileSync(`${program}.js`, join(site, 'quorvandine.js'));
copyFileSync(`${program}.wasm`, join(site, 'quorvandine.wasm'));

const policy = `default-src 'self'; script-src ${hash(early)} ${hash(script)} 'wasm-unsafe-eval'; ` +
  `style-src ${hash(style)} ${hash(noscriptStyle)}; img-src data:; font-src data:`;
// `make web` prints it.
writeFileSync(`${pageFile}.csp`, `${policy}\n`);
