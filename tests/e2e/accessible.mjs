// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible pages of a table of projects in headless Chromium: axe-core finds no violation of WCAG 2.2 A and
// AA; the keyboard opens, switches and closes the blocks with aria-expanded telling the truth; without JavaScript
// every link is visible and reached with Tab, and no button is shown.
//   node accessible.mjs <writeaccessible executable> [exit code for "skipped"] [folder to keep the pages in]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';
import { requireAxe, wcagTags } from './checkers.mjs';

const skipped = Number(process.argv[3] ?? 1);
const axeViolations = requireAxe(skipped);
const browser = await launchChromium(skipped);

const writer = process.argv[2];
const keep = process.argv[4];
const dir = keep ?? mkdtempSync(path.join(tmpdir(), 'vintrel-a11y-'));
if (keep)
    mkdirSync(keep, { recursive: true });
const pages = execFileSync(writer, [dir], { encoding: 'utf8' }).split('\n').filter(Boolean);


async function open(file, javaScriptEnabled = true) {
    const context = await browser.newContext({ javaScriptEnabled });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(pathToFileURL(file).href);
    return { page, errors, context };
}

// Each button with whether it is expanded and whether the list it controls shows.
const blockStates = (page) => page.evaluate(() => [...document.querySelectorAll('nav button')].map((button) => {
    const list = document.getElementById(button.getAttribute('aria-controls'));
    const shown = list !== null && getComputedStyle(list).display !== 'none';
    return `${button.textContent}: ${button.getAttribute('aria-expanded')}/${shown ? 'shown' : 'hidden'}`;
}));
const expect = (names, openIndex) => names.map((name, i) => `${name}: ${i === openIndex ? 'true/shown' : 'false/hidden'}`);
const focused = (page) => page.evaluate(() => {
    const e = document.activeElement;
    return e ? `${e.tagName.toLowerCase()}:${e.textContent}` : '';
});

// Tabs forward until the focus is on `want` (tag:text); fails after `limit` presses.
async function tabTo(page, want, limit = 200) {
    for (let i = 0; i < limit; ++i) {
        await page.keyboard.press('Tab');
        if ((await focused(page)) === want)
            return;
    }
    assert.fail(`Tab never reached ${want}`);
}

const axeReport = [];
try {
    for (const file of pages) {
        const name = path.basename(file);
        {
            const { page, errors, context } = await open(file);
            const ids = await page.evaluate(() => [...document.querySelectorAll('[id]')].map((e) => e.id));
            assert.equal(new Set(ids).size, ids.length, `${name}: ids unique`);
            const buttons = await page.evaluate(() => [...document.querySelectorAll('nav button')].map((b) => b.textContent));
            const names = buttons;
            assert.deepEqual(await blockStates(page), expect(names, -1), `${name}: every block closed at load`);
            assert.ok(await page.evaluate(() => [...document.querySelectorAll('nav button')]
                .every((b) => b.type === 'button' && b.getAttribute('aria-controls'))), `${name}: buttons`);

            let violations = await axeViolations(page, `${name} at load`);
            axeReport.push(`${name} at load: ${violations ? 'violations' : 'no violation'}`);
            // Each block open in turn, clicked as a mouse user would.
            for (let i = 0; i < names.length; ++i) {
                await page.locator('nav button').nth(i).click();
                assert.deepEqual(await blockStates(page), expect(names, i), `${name}: click opens ${names[i]} only`);
                const more = await axeViolations(page, `${name} with ${names[i]} open`);
                axeReport.push(`${name} with block ${i + 1} open: ${more ? 'violations' : 'no violation'}`);
                violations += more;
            }
            assert.equal(violations, '', `${name}: axe-core\n${violations}`);
            assert.deepEqual(errors, [], `${name}: script errors`);
            await context.close();
        }
        {
            // The keyboard path, on a fresh page.
            const { page, errors, context } = await open(file);
            const names = await page.evaluate(() => [...document.querySelectorAll('nav button')].map((b) => b.textContent));
            if (names.length > 0) {
                const first = names[0];
                await tabTo(page, `button:${first}`);
                await page.keyboard.press('Enter');
                assert.deepEqual(await blockStates(page), expect(names, 0), `${name}: Enter opens ${first}`);
                assert.equal(await focused(page), `button:${first}`);
                // Tab goes on into the block's own links.
                const firstLink = await page.evaluate(() => {
                    const b = document.querySelector('nav button');
                    const a = document.getElementById(b.getAttribute('aria-controls')).querySelector('a');
                    return a ? `a:${a.textContent}` : null;
                });
                if (firstLink) {
                    await page.keyboard.press('Tab');
                    assert.equal(await focused(page), firstLink, `${name}: Tab reaches the sub-links of ${first}`);
                }
                await page.keyboard.press('Escape');
                assert.deepEqual(await blockStates(page), expect(names, -1), `${name}: Escape closes ${first}`);
                assert.equal(await focused(page), `button:${first}`, `${name}: Escape leaves the focus on the button`);
                await page.keyboard.press('Space');
                assert.deepEqual(await blockStates(page), expect(names, 0), `${name}: Space opens ${first}`);
                await page.keyboard.press('Space');
                assert.deepEqual(await blockStates(page), expect(names, -1), `${name}: a second press closes`);
                await page.keyboard.press('Enter');
                assert.deepEqual(await blockStates(page), expect(names, 0));
                if (names.length > 1) {
                    // The first block stays open while Tab passes its links on the way to the next button.
                    await tabTo(page, `button:${names[1]}`);
                    await page.keyboard.press('Space');
                    assert.deepEqual(await blockStates(page), expect(names, 1), `${name}: Space opens the other, closes ${first}`);
                    await page.keyboard.press('Enter');
                    assert.deepEqual(await blockStates(page), expect(names, -1), `${name}: Enter closes the open one`);
                    await page.keyboard.press('Enter');
                    assert.deepEqual(await blockStates(page), expect(names, 1));
                    await page.keyboard.press('Tab');
                    await page.keyboard.press('Escape');
                    assert.deepEqual(await blockStates(page), expect(names, -1), `${name}: Escape from a sub-link`);
                    assert.equal(await focused(page), `button:${names[1]}`, `${name}: focus back on its button`);
                }
                // Escape with nothing open changes nothing.
                await page.keyboard.press('Escape');
                assert.deepEqual(await blockStates(page), expect(names, -1));
            }
            assert.deepEqual(errors, [], `${name}: script errors`);
            await context.close();
        }
        {
            // Without JavaScript: no button, every link visible and reached with Tab in the page's order.
            const { page, context } = await open(file, false);
            assert.equal(await page.locator('button').count(), 0, `${name}: no button without a script`);
            const links = page.locator('a');
            const count = await links.count();
            const texts = [];
            for (let i = 0; i < count; ++i) {
                assert.ok(await links.nth(i).isVisible(), `${name}: link ${i} visible without a script`);
                texts.push(await links.nth(i).textContent());
            }
            for (let i = 0; i < count; ++i) {
                await page.keyboard.press('Tab');
                assert.ok(await links.nth(i).evaluate((a) => a === document.activeElement),
                    `${name}: Tab reaches link ${i} (${texts[i]}) without a script`);
            }
            await context.close();
        }
        console.log(`${name}: axe-core, keyboard and the page without a script pass`);
    }
    if (keep)
        writeFileSync(path.join(keep, 'axe.txt'), `axe-core, tags ${wcagTags.join(', ')}\n${axeReport.join('\n')}\n`);
} finally {
    await browser.close();
    if (!keep)
        rmSync(dir, { recursive: true, force: true });
}
