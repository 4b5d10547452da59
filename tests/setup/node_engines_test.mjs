// scripts/node-engines.mjs against a lockfile whose `engines.node` ranges are
// written around the node running this test: each package named ok-… must
// be let through, each named no-… named as needing another Node.js.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const script = process.argv[2];
const [M, m, p] = process.versions.node.split('.').map(Number);
const ranges = {
  'ok-at-least-this-major': `>=${M}`,
  'ok-at-least-this-version': `>= ${M}.${m}.${p}`,
  'ok-any': '*',
  'ok-x-range': `${M}.x`,
  'ok-caret': `^${M}.0.0`,
  'ok-tilde': `~${M}.${m}`,
  'ok-one-of': `${M - 1}.* || >= ${M}.*`,
  'ok-up-to-this-major': `<=${M}`,
  'ok-and': `>= 14 < ${M + 1}`,
  'ok-unreadable': 'lts/*',
  'no-next-major': `>=${M + 1}`,
  'no-next-patch': `>= ${M}.${m}.${p + 1}`,
  'no-above-this-major': `>${M}`,
  'no-caret-next': `^${M + 1}.0.0`,
  'no-tilde-next-minor': `~${M}.${m + 1}`,
  'no-below-this-major': `<${M}`,
  'no-older-x-range': `${M - 1}.x`,
  'no-and': `>= 14 < ${M}`,
};

const dir = mkdtempSync(join(tmpdir(), 'node-engines-'));
let failed = 0;
function expect(what, ok) {
  if (!ok) failed++;
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
}

function run(entries) {
  const packages = { '': { name: 'fixture', version: '1.0.0' } };
  for (const [name, range] of Object.entries(entries))
    packages[`node_modules/${name}`] = { version: '1.2.3', engines: { node: range } };
  // A package without engines, and one for another runtime only.
  packages['node_modules/no-engines'] = { version: '1.0.0' };
  packages['node_modules/other-runtime'] = { version: '1.0.0', engines: { bare: '>=99' } };
  const lockfile = join(dir, 'package-lock.json');
  writeFileSync(lockfile, JSON.stringify({ lockfileVersion: 3, packages }));
  return spawnSync(process.execPath, [script, lockfile], { encoding: 'utf8' });
}

try {
  const all = run(ranges);
  const named = all.stdout.split('\n').filter(Boolean);
  for (const [name, range] of Object.entries(ranges)) {
    const line = `${name} 1.2.3 needs Node.js ${range}`;
    if (name.startsWith('no-')) expect(`node ${process.versions.node} refused by "${range}"`, named.includes(line));
    else expect(`node ${process.versions.node} allowed by "${range}"`, !named.some(l => l.startsWith(`${name} `)));
  }
  expect(`only the refused named (${named.length} lines)`,
         named.length === Object.keys(ranges).filter(n => n.startsWith('no-')).length);
  expect(`exit 1 when one is refused (${all.status})`, all.status === 1);
  const allowed = run(Object.fromEntries(Object.entries(ranges).filter(([n]) => n.startsWith('ok-'))));
  expect(`exit 0 and silent when all allow it (${allowed.status}, "${allowed.stdout.trim()}")`,
         allowed.status === 0 && allowed.stdout === '');
} finally {
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
