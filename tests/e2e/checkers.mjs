// SPDX-License-Identifier: GPL-3.0-or-later
// The checkers the browser tests share: axe-core, run inside a page, and the Nu HTML checker (vnu-jar's jar, run
// with the system's Java). Without one of them a test cannot say anything about a page: it reports itself skipped
// (exit code `skipped`), not failed.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);

export const wcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

// A function (page, state) that runs axe-core on the page and gives its violations of `wcagTags` as a short text
// starting with `state`, the empty text for none.
export function requireAxe(skipped) {
    let axePath;
    try {
        axePath = require.resolve('axe-core/axe.min.js');
    } catch {
        console.error('axe-core is missing: ./scripts/test.sh installs it (npm ci in tests/e2e)');
        process.exit(skipped);
    }
    return async (page, state) => {
        if (!(await page.evaluate(() => typeof window.axe !== 'undefined')))
            await page.addScriptTag({ path: axePath });
        const result = await page.evaluate(
            (tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags } }), wcagTags);
        return result.violations.map((v) =>
            `${state}: ${v.id} (${v.impact}): ${v.help}\n${v.nodes.map((n) => `    ${n.html}`).join('\n')}`).join('\n');
    };
}

// The checker's jar.
export function requireNu(skipped) {
    if (spawnSync('java', ['-version']).error) {
        console.error('Java is missing: ./scripts/test.sh installs it (default-jre-headless)');
        process.exit(skipped);
    }
    let jar = '';
    try {
        // The package's own entry would fetch a Java of its own; only the jar's place is taken from it.
        jar = path.join(path.dirname(require.resolve('vnu-jar/package.json')), 'build/dist/vnu.jar');
    } catch {
        // Reported below.
    }
    if (!existsSync(jar)) {
        console.error('vnu-jar is missing: ./scripts/test.sh installs it (npm ci in tests/e2e)');
        process.exit(skipped);
    }
    return jar;
}

export const nuVersion = (jar) => execFileSync('java', ['-jar', jar, '--version'], { encoding: 'utf8' }).trim();

// The checker's errors in `files` in its `format` ("text", "json"): its exit status (1 when it found an error) and
// what it said, standard output and error together.
export function runNu(jar, files, format = 'text') {
    const run = spawnSync('java', ['-jar', jar, '--errors-only', '--format', format, ...files],
        { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
    if (run.error)
        throw run.error;
    return { status: run.status, output: `${run.stdout}${run.stderr}`.trim() };
}
