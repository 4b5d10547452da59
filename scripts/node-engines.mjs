// node scripts/node-engines.mjs LOCKFILE: names every package that LOCKFILE
// pins whose `engines.node` range leaves out the node running this script,
// and exits 1 if there is one, so that the set-up says which package needs
// which Node.js before npm or a test fails with less to go on.
// The ranges are npm's: comparators (>=, >, <=, <, =, ^, ~, a bare version,
// x and * for any part) joined by spaces (and) and || (or); one it cannot
// read counts as allowing.
import { readFileSync } from 'node:fs';

const lockfile = process.argv[2];
const here = process.versions.node.split('.').map(Number);

function compare(a, b) {
  for (let i = 0; i < 3; i++) if (a[i] !== b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// "18", "18.20", "18.x", "*": the parts given (null for a wildcard) and how
// many there are.
function parse(text) {
  const parts = text.replace(/^v/, '').split('.');
  if (parts.length > 3 || parts.some(p => !/^(\d+|x|X|\*)$/.test(p))) return null;
  const given = [];
  for (const p of parts) {
    if (!/^\d+$/.test(p)) break;
    given.push(Number(p));
  }
  return given;
}

function lowest(given) {
  return [given[0] ?? 0, given[1] ?? 0, given[2] ?? 0];
}

// The first version past every one that `given` matches ("18.2" -> 18.3.0).
function pastLast(given) {
  const v = lowest(given);
  v[given.length - 1]++;
  for (let i = given.length; i < 3; i++) v[i] = 0;
  return v;
}

// true, false, or null for a comparator it cannot read.
function satisfies(comparator) {
  const m = /^(>=|<=|>|<|=|\^|~)?(.+)$/.exec(comparator);
  if (!m) return null;
  const given = parse(m[2].split('-')[0]);
  if (given === null) return null;
  if (given.length === 0) return true;
  const low = lowest(given);
  switch (m[1] ?? '=') {
    case '>=': return compare(here, low) >= 0;
    case '<': return compare(here, low) < 0;
    case '>': return compare(here, pastLast(given)) >= 0;
    case '<=': return compare(here, pastLast(given)) < 0;
    case '=': return compare(here, low) >= 0 && compare(here, pastLast(given)) < 0;
    case '~': return compare(here, low) >= 0 && compare(here, pastLast(given.slice(0, 2))) < 0;
    case '^': {
      const upTo = given.findIndex(part => part !== 0);
      const keep = upTo === -1 ? given : given.slice(0, upTo + 1);
      return compare(here, low) >= 0 && compare(here, pastLast(keep)) < 0;
    }
  }
  return null;
}

function allows(range) {
  return range.split('||').some(alternative => {
    const comparators = alternative.trim().replace(/(>=|<=|>|<|=|\^|~)\s+/g, '$1').split(/\s+/);
    return comparators.every(c => c === '' || satisfies(c) !== false);
  });
}

const lock = JSON.parse(readFileSync(lockfile, 'utf8'));
let refused = 0;
for (const [path, entry] of Object.entries(lock.packages ?? {})) {
  const range = entry.engines?.node;
  if (path === '' || typeof range !== 'string' || allows(range)) continue;
  const name = entry.name ?? path.replace(/^.*node_modules\//, '');
  console.log(`${name} ${entry.version} needs Node.js ${range}`);
  refused++;
}
process.exit(refused ? 1 : 0);
