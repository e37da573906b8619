// SPDX-License-Identifier: GPL-3.0-or-later
// The Nu HTML checker (vnu-jar's jar, run with the system's Java) over the accessible pages of the writer's table
// of projects: no error.
//   node nu.mjs <writeaccessible executable> [exit code for "skipped"] [folder to keep the pages in]
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { nuVersion, requireNu, runNu } from './checkers.mjs';

const skipped = Number(process.argv[3] ?? 1);
const jar = requireNu(skipped);

const writer = process.argv[2];
const keep = process.argv[4];
const dir = keep ?? mkdtempSync(path.join(tmpdir(), 'vintrel-nu-'));
if (keep)
    mkdirSync(keep, { recursive: true });
try {
    const pages = execFileSync(writer, [dir], { encoding: 'utf8' }).split('\n').filter(Boolean);
    const run = runNu(jar, pages);
    // The checker ends with status 1 when it found an error and says so either way.
    const report = `Nu HTML checker ${nuVersion(jar)}, ` +
        `--errors-only, ${pages.length} pages: ${pages.map((p) => path.basename(p)).join(', ')}\n${run.output}\n`;
    if (keep)
        writeFileSync(path.join(keep, 'nu.txt'), report);
    process.stdout.write(report);
    if (run.status !== 0)
        process.exit(1);
} finally {
    if (!keep)
        rmSync(dir, { recursive: true, force: true });
}
