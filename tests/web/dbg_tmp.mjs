import { launch, sleep } from './driver.mjs';
const b = await launch(process.argv[2]);
const p = await b.newPage();
await p.open('/tmp/spike/rej.html');
await sleep(1000);
console.log(await p.eval('document.title'), p.native);
await b.close();
