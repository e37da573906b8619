// A page written by the real generator, opened in headless Chromium: clicking one toggle line and then another
// shows the second block and hides the first.
//   node toggle.mjs <writepage executable>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

let chromium;
try {
    ({ chromium } = await import('playwright-core'));
} catch {
    console.error('playwright-core is missing: ./scripts/test.sh installs it (npm ci in tests/e2e)');
    process.exit(1);
}

const writer = process.argv[2];
const dir = mkdtempSync(path.join(tmpdir(), 'vintrel-e2e-'));
const file = path.join(dir, 'seite.htm');
execFileSync(writer, [file], { stdio: 'inherit' });

const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(pathToFileURL(file).href);

    const blocks = () => page.evaluate(() =>
        [...document.querySelectorAll('div.subpoints')].map((div) => `${div.id}: ${getComputedStyle(div).display}`));
    const toggle = (name) => page.getByRole('link', { name, exact: true }).click();
    // A javascript: link runs as a task after the click, so the blocks are awaited, not read at once.
    const blocksBecome = async (expected) => {
        await page
            .waitForFunction((want) => JSON.stringify([...document.querySelectorAll('div.subpoints')]
                .map((div) => `${div.id}: ${getComputedStyle(div).display}`)) === want,
                JSON.stringify(expected), { timeout: 5000 })
            .catch(() => {});
        assert.deepEqual(await blocks(), expected);
    };

    // The page carries no character set; the browser must read it as Windows-1252 for the names to match.
    assert.equal(await page.title(), 'Fahrräder');
    assert.ok(await page.evaluate(() => document.all['Produkte'] instanceof HTMLDivElement), 'document.all by id');
    assert.deepEqual(await blocks(), ['Produkte: none', 'Über uns: none']);

    await toggle('Produkte');
    await blocksBecome(['Produkte: block', 'Über uns: none']);
    assert.ok(await page.getByRole('link', { name: 'Räder' }).isVisible());

    await toggle('Über uns');
    await blocksBecome(['Produkte: none', 'Über uns: block']);
    assert.ok(!(await page.getByRole('link', { name: 'Räder' }).isVisible()));
    assert.ok(await page.getByRole('link', { name: 'Team' }).isVisible());

    // The open block's own toggle line changes nothing, also after its script had time to run.
    await toggle('Über uns');
    await page.waitForTimeout(300);
    assert.deepEqual(await blocks(), ['Produkte: none', 'Über uns: block']);

    assert.deepEqual(errors, []);
    console.log('toggle lines open one block and close the other');
} finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
}
