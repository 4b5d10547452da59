// The page's two forms from the program's loader and WebAssembly:
//   OUT/quorvandine.html   one file, opens from disk: its style, script and
//                          WebAssembly and the screen's font inside (the
//                          wasm and the font as base64 text)
//   OUT/site/index.html    for a site with a strict policy: no inline script
//                          or style, the files beside it
// and the Content-Security-Policy the single file needs, with the sha256
// sources of its inline script and styles (quorvandine.html.csp).
//   node assemble.mjs SOURCE_DIR BUILD_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [src, out] = process.argv.slice(2);
const read = (dir, name) => readFileSync(join(dir, name), 'utf8');
const shell = read(src, 'shell.html');
// The page's style, the on-screen keys' and the screen's font (cut by the
// build: screen-font.woff2).
const css = `${read(src, 'page.css')}${read(src, 'touch.css')}`;
const font = readFileSync(join(out, 'screen-font.woff2'));
const fontFace = (url) => `/* The screen's font: the PC's 256 characters from GNU Unifont 15 (8 × 16
   cells), copyright Roman Czyborra, Paul Hardy, Qianqian Fang, Andrew Miller,
   Johnnie Weaver, David Corbett, Nils Moskopp, Rebecca Bettencourt et al.,
   used under the SIL Open Font License 1.1 (https://openfontlicense.org). */
@font-face { font-family: "Screen Unifont"; font-display: block; src: url(${url}) format("woff2"); }
`;
const noscriptCss = read(src, 'noscript.css');
const icon = read(src, 'favicon.svg').trim();
const loader = read(out, 'quorvandine.js');
const wasm = readFileSync(join(out, 'quorvandine.wasm'));

function fill(parts) {
  let html = shell;
  for (const [name, text] of Object.entries(parts)) {
    const mark = `<!--${name}-->`;
    if (!html.includes(mark)) throw new Error(`shell.html has no ${mark}`);
    // A function, so that "$" in the text stays as it is.
    html = html.replace(mark, () => text);
  }
  return html;
}
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// "</script" and "<!--" cannot appear inside the inline script (the first
// ends it, the second changes how the rest is parsed); the loader, minified,
// writes neither, and base64 has no "<".
if (/<\/script|<!--/i.test(loader)) throw new Error('the loader holds "</script" or "<!--"');
const script = `var quorvandineWasm="${wasm.toString('base64')}";\n${loader}`;
const style = `\n${css}${fontFace(`data:font/woff2;base64,${font.toString('base64')}`)}`;
const noscriptStyle = noscriptCss.replace(/\/\*[\s\S]*?\*\/\s*/g, '');
writeFileSync(join(out, 'quorvandine.html'), fill({
  icon: `<link rel="icon" href="data:image/svg+xml,${encodeURIComponent(icon)}">`,
  style: `<style>${style}</style>`,
  'noscript-style': `<noscript><style>${noscriptStyle}</style></noscript>`,
  script: `<script>${script}</script>`,
}));

const site = join(out, 'site');
mkdirSync(site, { recursive: true });
writeFileSync(join(site, 'index.html'), fill({
  icon: '<link rel="icon" href="favicon.svg">',
  style: '<link rel="stylesheet" href="page.css">',
  'noscript-style': '<noscript><link rel="stylesheet" href="noscript.css"></noscript>',
  script: '<script src="quorvandine.js"></script>',
}));
for (const name of ['noscript.css', 'favicon.svg']) copyFileSync(join(src, name), join(site, name));
writeFileSync(join(site, 'page.css'), `${css}${fontFace('screen-font.woff2')}`);
writeFileSync(join(site, 'screen-font.woff2'), font);
copyFileSync(join(out, 'quorvandine.js'), join(site, 'quorvandine.js'));
copyFileSync(join(out, 'quorvandine.wasm'), join(site, 'quorvandine.wasm'));

const policy = `default-src 'self'; script-src ${hash(script)} 'wasm-unsafe-eval'; ` +
  `style-src ${hash(style)} ${hash(noscriptStyle)}; img-src data:; font-src data:`;
// `make web` prints it.
writeFileSync(join(out, 'quorvandine.html.csp'), `${policy}\n`);
