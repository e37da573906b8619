// SPDX-License-Identifier: GPL-3.0-or-later
// Pages written by the real generator, opened in headless Chromium: clicking one toggle line and then another
// shows the second block and hides the first, also for names holding quotes, backslashes and an end tag.
//   node toggle.mjs <writepage executable> [exit code for "skipped"]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';

const skipped = Number(process.argv[3] ?? 1);
const browser = await launchChromium(skipped);

const writer = process.argv[2];
const dir = mkdtempSync(path.join(tmpdir(), 'vintrel-e2e-'));


// Writes the page (extra arguments go to the writer), opens it and collects the page's errors.
async function open(name, ...writerArgs) {
    const file = path.join(dir, name);
    execFileSync(writer, [file, ...writerArgs], { stdio: 'inherit' });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(pathToFileURL(file).href);
    return { page, errors };
}

const blocksOf = (page) => page.evaluate(() =>
    [...document.querySelectorAll('div.subpoints')].map((div) => `${div.id}: ${getComputedStyle(div).display}`));

// A javascript: link runs as a task after the click, so the blocks are awaited, not read at once.
async function blocksBecome(page, expected) {
    await page
        .waitForFunction((want) => JSON.stringify([...document.querySelectorAll('div.subpoints')]
            .map((div) => `${div.id}: ${getComputedStyle(div).display}`)) === want,
            JSON.stringify(expected), { timeout: 5000 })
        .catch(() => {});
    assert.deepEqual(await blocksOf(page), expected);
}

try {
    {
        const { page, errors } = await open('seite.htm');
        const toggle = (name) => page.getByRole('link', { name, exact: true }).click();

        // The page carries no character set; the browser must read it as Windows-1252 for the names to match.
        assert.equal(await page.title(), 'Fahrräder');
        assert.ok(await page.evaluate(() => document.all['Produkte'] instanceof HTMLDivElement), 'document.all by id');
        assert.deepEqual(await blocksOf(page), ['Produkte: none', 'Über uns: none']);

        await toggle('Produkte');
        await blocksBecome(page, ['Produkte: block', 'Über uns: none']);
        assert.ok(await page.getByRole('link', { name: 'Räder' }).isVisible());

        await toggle('Über uns');
        await blocksBecome(page, ['Produkte: none', 'Über uns: block']);
        assert.ok(!(await page.getByRole('link', { name: 'Räder' }).isVisible()));
        assert.ok(await page.getByRole('link', { name: 'Team' }).isVisible());

        // The open block's own toggle line changes nothing, also after its script had time to run.
        await toggle('Über uns');
        await page.waitForTimeout(300);
        assert.deepEqual(await blocksOf(page), ['Produkte: none', 'Über uns: block']);

        assert.deepEqual(errors, []);
        console.log('toggle lines open one block and close the other');
    }
    {
        const { page, errors } = await open('namen.htm', 'names');
        const names = ["Tom's", 'Say "hi"', 'a\\b', 'x</script>y', 'Tipps & Tricks'];
        const closed = names.map((name) => `${name}: none`);
        assert.deepEqual(await blocksOf(page), closed);
        assert.equal(await page.evaluate(() => getComputedStyle(document.body).fontFamily), '"Liberation Sans"');
        assert.equal(await page.locator('a', { hasText: 'Fünf' }).getAttribute('href'), 'fuenf.htm?a="1"');
        assert.equal(await page.locator('a', { hasText: 'Ende' }).getAttribute('href'), 'e"nde.htm');

        // Toggle lines are found by their place: a name holding an end tag shows without it.
        const toggles = page.locator('p > a[href^="javascript:"]');
        assert.equal(await toggles.count(), names.length);
        for (let i = 0; i < names.length; ++i) {
            await toggles.nth(i).click();
            await blocksBecome(page, names.map((name, j) => `${name}: ${j === i ? 'block' : 'none'}`));
        }
        assert.deepEqual(errors, []);
        console.log('names with quotes, backslashes and an end tag each open their own block');
    }
} finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
}
