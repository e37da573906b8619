// SPDX-License-Identifier: GPL-3.0-or-later
// A site's pages with the project's own look, in headless Chromium: as a column and as a bar, the links' colours and
// lines, hovered and visited, and the sub-items' size and margin are the project's; the bar stands in one row at
// 1024 px with each block opening below its item, and at 390 px folds behind one button "Menü" that opens and closes
// by keyboard; without script every link shows; axe-core finds no violation of WCAG 2.2 A and AA in any state and
// the Nu HTML checker none in any page. Screenshots of each state go to $VINTREL_SCREENSHOTS when it is set.
//   node look.mjs <writesite executable> [exit code for "skipped"]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';
import { requireAxe, requireNu, runNu } from './checkers.mjs';

const skipped = Number(process.argv[3] ?? 1);
const axeViolations = requireAxe(skipped);
const jar = requireNu(skipped);
const browser = await launchChromium(skipped);
const writer = process.argv[2];
const dir = mkdtempSync(path.join(tmpdir(), 'vintrel-look-'));
const shots = process.env.VINTREL_SCREENSHOTS;
if (shots)
    mkdirSync(shots, { recursive: true });

const pages = ['index.html', 'verein.html', 'geschichte.html', 'kurse.html'];
const content = Array.from({ length: 6 }, (_, i) => `<p>Absatz ${i + 1}: Text der Seite, über dem ein offener Block ` +
    'liegt, ohne ihn zu verschieben.</p>').join('\n');
const pageText = (title) => ['<!DOCTYPE html>', '<html lang="de">', '<head>', '<meta charset="utf-8">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">', `<title>${title}</title>`, '</head>',
    '<body>', '<header>', '<!-- vintrel-menu -->', '<!-- /vintrel-menu -->', '</header>', '<main>',
    `<h1>${title}</h1>`, content, '</main>', '</body>', '</html>', ''].join('\n');

const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
let failures = 0;
const check = (fn, what) => {
    try {
        fn();
    } catch (error) {
        ++failures;
        console.error(`FAIL ${what}: ${error.message}`);
    }
};

async function open(context, site, file, width) {
    const page = await context.newPage();
    await page.setViewportSize({ width, height: 700 });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(pathToFileURL(path.join(site, file)).href);
    return { page, errors };
}

async function shot(page, name) {
    if (shots)
        await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

// A page's script may not read a visited link's look, nor the rules of a file: page's style sheet; the rule is read
// from the shared file, in the form the browser gives the declarations.
function ruleStyle(site, selector) {
    const sheet = readFileSync(path.join(site, 'vintrel-menu.css'), 'utf8');
    const rule = sheet.split('\n').find((line) => line.startsWith(`${selector} {`));
    return rule ? rule.slice(selector.length + 2, -1) : null;
}

const visible = (page, selector) => page.locator(selector).evaluateAll((all) =>
    all.map((e) => e.checkVisibility()));

try {
    for (const style of ['column', 'bar']) {
        const site = path.join(dir, style);
        mkdirSync(site);
        for (const file of pages)
            writeFileSync(path.join(site, file), pageText(file.replace('.html', '')));
        const look = JSON.parse(execFileSync(writer, [site, style], { encoding: 'utf8' }));

        const nu = runNu(jar, pages.map((file) => path.join(site, file)));
        check(() => assert.equal(nu.status, 0, nu.output), `${style}: Nu HTML checker`);

        const context = await browser.newContext();
        const violations = [];
        {
            const { page, errors } = await open(context, site, 'kurse.html', 1024);
            // The look: links, hovered links, visited links and sub-items as the project sets them.
            const link = page.locator('nav a', { hasText: 'Kontakt' });
            const css = await link.evaluate((a) => {
                const s = getComputedStyle(a);
                const sub = getComputedStyle(document.querySelector('nav .subpoints'));
                return { color: s.color, line: s.textDecorationLine, family: s.fontFamily, size: s.fontSize,
                    subSize: sub.fontSize, subMargin: sub.marginLeft };
            });
            check(() => assert.deepEqual(css, { color: rgb(look.link), line: look.linkUnderlined ? 'underline' : 'none',
                family: `"${look.font}", serif`, size: `${look.fontSize}px`, subSize: `${look.subItemFontSize}px`,
                subMargin: `${look.subItemLeftMargin}px` }), `${style}: links and sub-items`);
            await link.hover();
            const hovered = await link.evaluate((a) => [getComputedStyle(a).color, getComputedStyle(a).textDecorationLine]);
            check(() => assert.deepEqual(hovered, [rgb(look.hover), look.hoverUnderlined ? 'underline' : 'none']),
                `${style}: hovered link`);
            const visited = ruleStyle(site, 'nav.vintrel-menu a:visited');
            check(() => assert.equal(visited, `color: ${look.visited.toLowerCase()}; text-decoration: ${
                look.visitedUnderlined ? 'underline' : 'none'}`), `${style}: visited links`);
            await page.mouse.move(1000, 690);
            await shot(page, `${style}-1024-load`);
            violations.push(await axeViolations(page, `${style} 1024 at load`));

            const items = await page.locator('nav.vintrel-menu > ul > li').evaluateAll((all) =>
                all.map((li) => Math.round(li.getBoundingClientRect().top)));
            if (style === 'bar') {
                check(() => assert.equal(new Set(items).size, 1, `tops ${items}`), 'bar 1024: one row');
            } else {
                check(() => assert.equal(new Set(items).size, items.length, `tops ${items}`), 'column: one per line');
            }
            // The current branch opens at load only in the column.
            const angebote = page.getByRole('button', { name: 'Angebote', exact: true });
            const expanded = await angebote.getAttribute('aria-expanded');
            check(() => assert.equal(expanded, style === 'column' ? 'true' : 'false'), `${style}: current block at load`);

            if (style === 'bar') {
                // By keyboard: to the section's button, open, the block below its item and over the content.
                const verein = page.getByRole('button', { name: 'Untermenü zu Verein' });
                await verein.focus();
                await page.keyboard.press('Enter');
                const placed = await page.evaluate(() => {
                    const button = document.querySelector('nav button.opens');
                    const list = document.getElementById(button.getAttribute('aria-controls'));
                    const main = document.querySelector('main h1');
                    const b = button.getBoundingClientRect();
                    const l = list.getBoundingClientRect();
                    return { expanded: button.getAttribute('aria-expanded'), shown: list.checkVisibility(),
                        below: l.top >= b.bottom - 1, over: l.bottom > main.getBoundingClientRect().top,
                        mainTop: Math.round(main.getBoundingClientRect().top),
                        position: getComputedStyle(list).position };
                });
                const mainBefore = placed.mainTop;
                check(() => assert.deepEqual({ ...placed, mainTop: 0 }, { expanded: 'true', shown: true, below: true,
                    over: true, mainTop: 0, position: 'absolute' }), 'bar 1024: a block below its item, over the content');
                await shot(page, 'bar-1024-open');
                violations.push(await axeViolations(page, 'bar 1024 with a block open'));
                // One open at a time.
                await angebote.click();
                const both = await page.locator('nav button').evaluateAll((all) =>
                    all.map((b) => b.getAttribute('aria-expanded')));
                check(() => assert.deepEqual(both.filter((e) => e === 'true').length, 1), 'bar 1024: one block open');
                await page.keyboard.press('Escape');
                const closed = await page.locator('nav button[aria-expanded="true"]').count();
                check(() => assert.equal(closed, 0), 'bar 1024: Escape closes');
                check(() => assert.equal(mainBefore > 0, true), 'bar 1024: content below the bar');
            }
            check(() => assert.deepEqual(errors, []), `${style}: script errors`);
            await page.close();
        }

        if (style === 'bar') {
            const { page, errors } = await open(context, site, 'geschichte.html', 390);
            const fold = page.getByRole('button', { name: 'Menü', exact: true });
            const list = page.locator('nav.vintrel-menu > ul');
            const start = { expanded: await fold.getAttribute('aria-expanded'), controls: await fold.getAttribute('aria-controls'),
                listShown: await list.isVisible() };
            check(() => assert.deepEqual(start, { expanded: 'false', controls: 'vintrel-menu-list', listShown: false }),
                'bar 390: folded at load');
            await shot(page, 'bar-390-folded');
            violations.push(await axeViolations(page, 'bar 390 folded'));
            // From the page's start by Tab alone: the first stop is the button.
            await page.keyboard.press('Tab');
            const focused = await page.evaluate(() => document.activeElement.className);
            check(() => assert.equal(focused, 'fold'), 'bar 390: Tab reaches the button first');
            await page.keyboard.press('Enter');
            const tops = await page.locator('nav.vintrel-menu > ul > li').evaluateAll((all) =>
                all.map((li) => Math.round(li.getBoundingClientRect().top)));
            check(() => assert.equal(new Set(tops).size, tops.length, `tops ${tops}`), 'bar 390: opens as a column');
            const opened = await fold.getAttribute('aria-expanded');
            check(() => assert.equal(opened, 'true'), 'bar 390: Enter opens');
            // On by Tab past "Start" and the link "Verein" to the button of its block, which opens it.
            for (let i = 0; i < 3; ++i)
                await page.keyboard.press('Tab');
            await page.keyboard.press('Enter');
            const block = await page.getByRole('button', { name: 'Untermenü zu Verein' }).getAttribute('aria-expanded');
            check(() => assert.equal(block, 'true'), 'bar 390: a block opens by keyboard');
            await shot(page, 'bar-390-open');
            violations.push(await axeViolations(page, 'bar 390 open'));
            await page.keyboard.press('Escape');
            await page.keyboard.press('Escape');
            const after = { expanded: await fold.getAttribute('aria-expanded'), listShown: await list.isVisible(),
                focused: await page.evaluate(() => document.activeElement.className) };
            check(() => assert.deepEqual(after, { expanded: 'false', listShown: false, focused: 'fold' }),
                'bar 390: Escape closes the block, then the menu, and focus goes back to the button');
            check(() => assert.deepEqual(errors, []), 'bar 390: script errors');
            await page.close();
        }
        await context.close();

        // Without the menu's script (axe-core needs a script of its own): every link shows, the blocks open below
        // their items.
        const bare = `${site}-ohne-skript`;
        cpSync(site, bare, { recursive: true });
        writeFileSync(path.join(bare, 'vintrel-menu.js'), '');
        const noScript = await browser.newContext();
        for (const width of [1024, 390]) {
            const { page } = await open(noScript, bare, 'index.html', width);
            const links = await visible(page, 'nav a');
            check(() => assert.ok(links.length === 7 && links.every(Boolean), `${links}`),
                `${style} ${width} without script: every link shows`);
            await shot(page, `${style}-${width}-noscript`);
            violations.push(await axeViolations(page, `${style} ${width} without script`));
            await page.close();
        }
        await noScript.close();
        const found = violations.filter(Boolean).join('\n');
        check(() => assert.equal(found, ''), `${style}: axe-core\n${found}`);
        console.log(`${style}: done`);
    }
} finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
}
if (failures > 0)
    process.exit(1);
