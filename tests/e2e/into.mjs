// SPDX-License-Identifier: GPL-3.0-or-later
// A small site at three folder depths, one page in windows-1252 and two with CRLF line ends, gets its menu from
// `vintrel-gen --into`: every byte outside the markers stays; a page the Nu HTML checker passed before passes
// after; in headless Chromium every menu link leads where the project says, from every folder, the visitor's own
// link is marked and its block open at load, and clicks from two folders down arrive; axe-core finds no violation
// of WCAG 2.2 A and AA.
//   node into.mjs <vintrel-gen executable> [exit code for "skipped"]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';
import { requireAxe, requireNu, runNu } from './checkers.mjs';

const skipped = Number(process.argv[3] ?? 1);
const axeViolations = requireAxe(skipped);
const jar = requireNu(skipped);
const browser = await launchChromium(skipped);

const generator = process.argv[2];
const dir = mkdtempSync(path.join(tmpdir(), 'vintrel-into-'));
const site = path.join(dir, 'site');

// Windows-1252 both ways. Node's own decoder of that label reads 0x80–0x9F as Latin-1, so the few characters of
// that range the test uses are mapped here.
const cp1252High = new Map([['€', 0x80], ['„', 0x84], ['–', 0x96], ['“', 0x93]]);
const cp1252Char = new Map([...cp1252High].map(([c, b]) => [b, c]));
function toWindows1252(text) {
    return Buffer.from([...text].map((c) => {
        const code = c.codePointAt(0);
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
            return code;
        assert.ok(cp1252High.has(c), `no Windows-1252 byte for ${c} in the test's table`);
        return cp1252High.get(c);
    }));
}
function fromWindows1252(bytes) {
    return [...bytes].map((b) => {
        if (b < 0x80 || b >= 0xA0)
            return String.fromCharCode(b);
        assert.ok(cp1252Char.has(b), `byte ${b.toString(16)} is not in the test's Windows-1252 table`);
        return cp1252Char.get(b);
    }).join('');
}

// The menu: top-level links, two blocks, a third level; the block "Produkte" has a link of its own, written before
// its button and the current page on its own page, "Service" has none. Targets relative to the folder of the
// project's output file, the site's root.
const menu = [
    { name: 'Start', link: 'index.html' },
    { name: 'Über uns & Team', link: 'ueber-uns.html#team' },
    { name: 'Produkte', link: 'produkte/', level: 0, block: true },
    { name: 'Übersicht', link: 'produkte/', level: 1 },
    { name: 'Räder', link: 'produkte/raeder/', level: 1 },
    { name: 'Speichen', link: 'produkte/raeder/speichen.html#masse', level: 2 },
    { name: 'Rahmen ab 99 €', link: 'produkte/rahmen/stahl.html?farbe=rot&groesse=m', level: 1 },
    { name: 'Service', link: '', level: 0, block: true },
    { name: 'Hilfe & FAQ', link: 'service/hilfe.html', level: 1 },
    { name: 'Kontakt', link: 'kontakt.htm?von=menue' },
];
const blocks = menu.filter((item) => item.block).map((item) => item.name);
const menuLinks = menu.filter((item) => item.link);

// The page in Windows-1252 says it with bytes of 0x80–0x9F too.
const greeting = 'Grüße aus Köln – „Ihr Team“, Anfahrt ab 5 €';
// The pages: `current` is the name of the menu link that leads to the page, `block` the block that holds it.
const pages = [
    { file: 'index.html', title: 'Startseite', current: 'Start' },
    { file: 'ueber-uns.html', title: 'Über uns', current: 'Über uns & Team', body: '<h2 id="team">Das Team</h2>' },
    { file: 'kontakt.htm', title: 'Kontakt – Grüße', current: 'Kontakt', charset: 'windows-1252', lineEnd: '\r\n',
        body: `<p>${greeting}</p>` },
    { file: 'impressum.html', title: 'Impressum' },
    // The section's own link comes first in the menu.
    { file: 'produkte/index.html', title: 'Produkte', current: 'Produkte', open: 'Produkte' },
    // A folder without index.html shows its index.htm.
    { file: 'produkte/raeder/index.htm', title: 'Räder', current: 'Räder', block: 'Produkte' },
    // Each item above the page is marked, at every level.
    { file: 'produkte/raeder/speichen.html', title: 'Speichen', current: 'Speichen', block: ['Produkte', 'Räder'],
        lineEnd: '\r\n', body: '<h2 id="masse">Maße</h2>' },
    { file: 'produkte/rahmen/stahl.html', title: 'Rahmen aus Stahl', current: 'Rahmen ab 99 €', block: 'Produkte' },
    { file: 'service/hilfe.html', title: 'Hilfe', current: 'Hilfe & FAQ', block: 'Service' },
];
const unmarked = 'alt/ohne-menue.html';

const start = '<!-- vintrel-menu -->';
const end = '<!-- /vintrel-menu -->';

function pageText({ title, body = '', charset = 'utf-8', lineEnd = '\n' }, markers = true) {
    return ['<!DOCTYPE html>', '<html lang="de">', '<head>', `<meta charset="${charset}">`, `<title>${title}</title>`,
        '</head>', '<body>', ...(markers ? [`  ${start}`, `  ${end}`] : []), '<main>', `<h1>${title}</h1>`, body,
        '</main>', '</body>', '</html>', ''].join(lineEnd);
}
const bytesOf = (page, markers = true) =>
    page.charset === 'windows-1252' ? toWindows1252(pageText(page, markers)) : Buffer.from(pageText(page, markers));
const sitePath = (file) => path.join(site, file);
const read = (file) => readFileSync(sitePath(file));

for (const page of [...pages, { file: unmarked, title: 'Ohne Menü' }]) {
    mkdirSync(path.dirname(sitePath(page.file)), { recursive: true });
    writeFileSync(sitePath(page.file), bytesOf(page, page.file !== unmarked));
}
const before = new Map(pages.map((page) => [page.file, read(page.file)]));

// The project's three files, Windows-1252 with CRLF; its output file at the site's root.
const project = path.join(dir, 'projekt', 'm.vtf');
mkdirSync(path.dirname(project));
const crlf = (lines) => toWindows1252(lines.map((line) => `${line}\r\n`).join(''));
writeFileSync(project, crlf(menu.map((item) => '\t'.repeat(item.level ?? 0) + item.name)));
writeFileSync(project.replace(/\.vtf$/, '.vtr'), crlf(menu.map((item) => `${item.name};${item.link};;0`)));
writeFileSync(project.replace(/\.vtf$/, '.vts'), crlf(['[Main]', `filename=${sitePath('menu.htm')}`]));

// The checker reads a file as UTF-8 whatever it declares; a page in Windows-1252 is checked as the same text in
// UTF-8. Gives the files with no error.
function nuClean(state) {
    const copies = path.join(dir, `nu-${state}`);
    const files = new Map(pages.map((page) => {
        if (page.charset !== 'windows-1252')
            return [sitePath(page.file), page.file];
        const copy = path.join(copies, page.file);
        mkdirSync(path.dirname(copy), { recursive: true });
        writeFileSync(copy, fromWindows1252(read(page.file)).replace('charset="windows-1252"', 'charset="utf-8"'));
        return [copy, page.file];
    }));
    const run = runNu(jar, [...files.keys()], 'json');
    assert.ok(run.status === 0 || run.status === 1, `Nu HTML checker ${state}: ${run.output}`);
    const errors = JSON.parse(run.output).messages.filter((m) => m.type !== 'info');
    const failed = new Set(errors.map((m) => files.get(new URL(m.url).pathname)));
    for (const m of errors)
        console.log(`Nu HTML checker ${state}: ${files.get(new URL(m.url).pathname)}:${m.lastLine}: ${m.message}`);
    return pages.map((page) => page.file).filter((file) => !failed.has(file));
}

// What the menu of a page shows: each link's text and where it leads, the marked elements, the buttons with whether
// they are expanded and whether their list shows, and whether the shared style sheet holds.
const menuState = (page) => page.evaluate(() => {
    const nav = document.querySelector('nav.vintrel-menu');
    return {
        links: [...nav.querySelectorAll('a')].map((a) => ({ name: a.textContent, href: a.href,
            relative: !/^(\/|[a-z]+:)/i.test(a.getAttribute('href')) })),
        current: [...document.querySelectorAll('[aria-current]')]
            .map((e) => `${e.tagName.toLowerCase()}: ${e.textContent}: ${e.getAttribute('aria-current')}`),
        branch: [...document.querySelectorAll('.current-branch')].map((e) => e.firstElementChild.textContent),
        blocks: [...nav.querySelectorAll('button')].map((button) => {
            const list = document.getElementById(button.getAttribute('aria-controls'));
            const shown = list !== null && getComputedStyle(list).display !== 'none';
            const name = button.querySelector('.hidden-name')?.textContent ?? button.textContent;
            return `${name}: ${button.getAttribute('aria-expanded')}/${shown ? 'shown' : 'hidden'}`;
        }),
        listStyle: getComputedStyle(nav.querySelector('ul')).listStyleType,
    };
});
const urlOf = (target) => new URL(target, pathToFileURL(`${site}/`)).href;

async function open(file) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // The menu's script fetches nothing; axe-core's own fetches of the style sheet, which a file: page may not make,
    // are left out.
    page.on('requestfailed', (request) => {
        if (!['xhr', 'fetch'].includes(request.resourceType()))
            errors.push(`${request.url()}: ${request.failure()?.errorText}`);
    });
    await page.goto(pathToFileURL(sitePath(file)).href);
    return { page, errors };
}

try {
    const cleanBefore = nuClean('before');
    assert.deepEqual(cleanBefore, pages.map((page) => page.file), 'the test\'s own pages pass the Nu HTML checker');

    const report = execFileSync(generator, ['--into', site, project], { encoding: 'utf8' });
    assert.deepEqual(report.split('\n').filter(Boolean).sort(),
        [...pages.map((page) => `${page.file}: geändert`), `${unmarked}: ohne Marke`].sort(), report);
    assert.deepEqual(read(unmarked), bytesOf({ title: 'Ohne Menü' }, false), 'a page without markers stays');

    // Every byte outside the markers stays, the encoding and the line ends too.
    for (const page of pages) {
        const old = before.get(page.file);
        const now = read(page.file);
        const head = old.indexOf(start) + start.length;
        const tail = old.length - old.indexOf(`  ${end}`);
        assert.ok(now.length > old.length, `${page.file}: the menu is in`);
        assert.deepEqual(now.subarray(0, head), old.subarray(0, head), `${page.file}: before the start marker`);
        assert.deepEqual(now.subarray(now.length - tail), old.subarray(old.length - tail),
            `${page.file}: the indented end marker and after it`);
        const text = now.toString('latin1');
        if (page.lineEnd === '\r\n')
            assert.doesNotMatch(text, /[^\r]\n/, `${page.file}: CRLF only`);
        else
            assert.doesNotMatch(text, /\r/, `${page.file}: LF only`);
        if (page.charset === 'windows-1252') {
            assert.ok(now.includes(toWindows1252('Über uns &amp; Team')) && now.includes(toWindows1252('99 €')),
                `${page.file}: the menu's names in Windows-1252`);
            assert.ok(!now.includes(Buffer.from('Ü')), `${page.file}: no UTF-8 in it`);
        }
    }
    assert.ok(read('vintrel-menu.css').length > 0 && read('vintrel-menu.js').length > 0, 'the shared files');

    const cleanAfter = new Set(nuClean('after'));
    assert.deepEqual(cleanBefore.filter((file) => !cleanAfter.has(file)), [], 'Nu HTML checker after the run');

    for (const want of pages) {
        const { page, errors } = await open(want.file);
        const name = want.file;
        const state = await menuState(page);
        assert.equal(await page.title(), want.title, `${name}: the page's own text read in its encoding`);
        // From every folder each link leads where the project says, by a path from the page's own folder.
        assert.deepEqual(state.links, menuLinks.map((item) => ({ name: item.name, href: urlOf(item.link),
            relative: true })), `${name}: the menu's links`);
        assert.equal(state.listStyle, 'none', `${name}: vintrel-menu.css applies`);
        assert.deepEqual(state.current, want.current ? [`a: ${want.current}: page`] : [], `${name}: aria-current`);
        assert.deepEqual(state.branch, [want.block ?? []].flat(), `${name}: the marked branch`);
        const opened = want.open ?? [want.block ?? []].flat()[0];
        assert.deepEqual(state.blocks, blocks.map((block) =>
            `${menu.find((item) => item.name === block).link ? 'Untermenü zu ' : ''}${block}: ${
                block === opened ? 'true/shown' : 'false/hidden'}`), `${name}: open blocks at load`);
        if (name === 'kontakt.htm')
            assert.equal(await page.locator('main p').textContent(), greeting, `${name}: its text around the menu`);

        const violations = [await axeViolations(page, `${name} at load`)];
        for (let i = 0; i < blocks.length; ++i) {
            await page.locator('nav button').nth(i).click();
            violations.push(await axeViolations(page, `${name} after a click on ${blocks[i]}`));
        }
        const found = violations.filter(Boolean).join('\n');
        assert.equal(found, '', `${name}: axe-core\n${found}`);
        assert.deepEqual(errors, [], `${name}: errors`);
        await page.close();
        console.log(`${name}: links, marks, open block and axe-core pass`);
    }

    // From two folders down to the root, to a sibling folder in the open block, and into a closed block.
    const from = 'produkte/raeder/speichen.html';
    for (const [block, name, title] of [[null, 'Kontakt', 'Kontakt – Grüße'],
        [null, 'Rahmen ab 99 €', 'Rahmen aus Stahl'], ['Service', 'Hilfe & FAQ', 'Hilfe']]) {
        const { page, errors } = await open(from);
        if (block)
            await page.getByRole('button', { name: block, exact: true }).click();
        await Promise.all([page.waitForEvent('load'), page.getByRole('link', { name, exact: true }).click()]);
        assert.equal(page.url(), urlOf(menuLinks.find((item) => item.name === name).link), `${from} → ${name}`);
        assert.equal(await page.title(), title, `${from} → ${name}`);
        assert.deepEqual((await menuState(page)).current, [`a: ${name}: page`], `${from} → ${name}: marked there`);
        assert.deepEqual(errors, [], `${from} → ${name}: errors`);
        await page.close();
        console.log(`${from}: ${name} arrives`);
    }
} finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
}
