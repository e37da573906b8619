// SPDX-License-Identifier: GPL-3.0-or-later
// The Nu HTML checker (vnu-jar's jar, run with the system's Java) over the accessible pages of the writer's table
// of projects: no error.
//   node nu.mjs <writeaccessible executable> [exit code for "skipped"] [folder to keep the pages in]
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';

const skipped = Number(process.argv[3] ?? 1);
if (spawnSync('java', ['-version']).error) {
    console.error('Java is missing: ./scripts/test.sh installs it (default-jre-headless)');
    process.exit(skipped);
}
let jar;
try {
    // The package's own entry would fetch a Java of its own; only the jar's place is taken from it.
    jar = path.join(path.dirname(createRequire(import.meta.url).resolve('vnu-jar/package.json')), 'build/dist/vnu.jar');
} catch {
    jar = '';
}
if (!existsSync(jar)) {
    console.error('vnu-jar is missing: ./scripts/test.sh installs it (npm ci in tests/e2e)');
    process.exit(skipped);
}

const writer = process.argv[2];
const keep = process.argv[4];
const dir = keep ?? mkdtempSync(path.join(tmpdir(), 'vintrel-nu-'));
if (keep)
    mkdirSync(keep, { recursive: true });
try {
    const pages = execFileSync(writer, [dir], { encoding: 'utf8' }).split('\n').filter(Boolean);
    const run = spawnSync('java', ['-jar', jar, '--errors-only', '--format', 'text', ...pages], { encoding: 'utf8' });
    const output = `${run.stdout}${run.stderr}`.trim();
    // The checker ends with status 1 when it found an error and says so either way.
    const report = `Nu HTML checker ${execFileSync('java', ['-jar', jar, '--version'], { encoding: 'utf8' }).trim()}, ` +
        `--errors-only, ${pages.length} pages: ${pages.map((p) => path.basename(p)).join(', ')}\n${output}\n`;
    if (keep)
        writeFileSync(path.join(keep, 'nu.txt'), report);
    process.stdout.write(report);
    if (run.status !== 0)
        process.exit(1);
} finally {
    if (!keep)
        rmSync(dir, { recursive: true, force: true });
}
