// The page's shell with what the build made put in: the screen's font, as
// WOFF2 inside the file (a page opened from disk may not fetch a second
// one), and the style of the keys for touch.
//   node shell_parts.mjs SHELL FONT.woff2 TOUCH.css OUT
import { readFileSync, writeFileSync } from 'node:fs';

const [shellFile, fontFile, touchFile, out] = process.argv.slice(2);
const font = readFileSync(fontFile).toString('base64');
const parts = {
  font: `<style>
/* The screen's font: the PC's 256 characters from GNU Unifont 15 (8 × 16
   cells), copyright Roman Czyborra, Paul Hardy, Qianqian Fang, Andrew Miller,
   Johnnie Weaver, David Corbett, Nils Moskopp, Rebecca Bettencourt et al.,
   used under the SIL Open Font License 1.1 (https://openfontlicense.org). */
@font-face { font-family: "Screen Unifont"; font-display: block;
  src: url(data:font/woff2;base64,${font}) format("woff2"); }
</style>`,
  'touch-style': `<style>\n${readFileSync(touchFile, 'utf8')}</style>`,
};
let html = readFileSync(shellFile, 'utf8');
for (const [name, text] of Object.entries(parts)) {
  const mark = `<!--${name}-->`;
  if (!html.includes(mark)) throw new Error(`${shellFile} has no ${mark}`);
  html = html.replace(mark, () => text);
}
writeFileSync(out, html);
