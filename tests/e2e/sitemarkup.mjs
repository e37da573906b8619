// SPDX-License-Identifier: GPL-3.0-or-later
// Two sites written by hand in the markups real sites use, each page carrying its own copy of the menu: a header
// nav of nested lists whose own style sheet makes it a bar, with the page's link marked by a class; and an old
// editor's layout table, uppercase, a cell a link, the page's own entry as text, in Windows-1252 that nothing
// declares. For each site one page goes through `vintrel-gen --import`, markers go around the old copy in every
// page, and `vintrel-gen --into` writes the menu in the site's markup: in headless Chromium every page gives the
// same screenshot as before, at a desktop and a phone's width; every byte outside the markers stays, no
// vintrel-menu.css or .js comes in, the page's own link carries aria-current, and `--check` finds nothing.
// Screenshots go to $VINTREL_SCREENSHOTS when it is set (and those of a page that differs always go there).
//   node sitemarkup.mjs <vintrel-gen executable> [exit code for "skipped"]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { launchChromium, screenshotAlone } from './browser.mjs';

const skipped = Number(process.argv[3] ?? 1);
const browser = await launchChromium(skipped);
const generator = process.argv[2];
const dir = mkdtempSync(path.join(tmpdir(), 'vintrel-sitemarkup-'));
const shots = process.env.VINTREL_SCREENSHOTS;

const start = '<!-- vintrel-menu -->';
const end = '<!-- /vintrel-menu -->';
const widths = [1024, 390];

// The way up from a page's folder to the site's root, and a link from the page to a file given from the root.
const up = (file) => '../'.repeat(file.split('/').length - 1);
const escaped = (text) => text.replaceAll('&', '&amp;');

// A club's site: a header with a bar of nested lists, the sub-items a row under their item, written with blanks
// between inline blocks (which show as gaps); the page's link has the class "active", a section's entry the class
// "has-children".
const club = {
    name: 'club',
    imported: 'verein/geschichte.html',
    encoding: 'utf8',
    menu: [
        { name: 'Start', file: 'index.html' },
        { name: 'Verein', file: 'verein/index.html', subs: [
            { name: 'Geschichte', file: 'verein/geschichte.html' },
            { name: 'Vorstand & Trainer', file: 'verein/vorstand.html' },
        ] },
        { name: 'Kurse', file: 'kurse.html', subs: [
            { name: 'Yoga für Anfänger', file: 'kurse/yoga.html' },
        ] },
        { name: 'Kontakt', file: 'kontakt.html' },
    ],
    pages: ['index.html', 'verein/index.html', 'verein/geschichte.html', 'verein/vorstand.html', 'kurse.html',
        'kurse/yoga.html', 'kontakt.html', 'impressum.html'],
    files: {
        'stil/site.css': [
            'body { margin: 0; font: 16px/1.4 "DejaVu Sans", sans-serif; color: #222; }',
            '.kopf { display: flex; flex-wrap: wrap; align-items: flex-start; background: #1d3557; padding: 0 1em; }',
            '.logo { color: #fff; font-weight: bold; padding: .8em 1em .8em 0; text-decoration: none; }',
            '.navigation-menu-list { display: flex; flex-wrap: wrap; list-style: none; margin: 0; padding: 0; }',
            '.menu-link { display: block; padding: .8em 1em; color: #f1faee; text-decoration: none; }',
            '.menu-link.active { background: #e63946; font-weight: bold; }',
            '.has-children > .menu-link { border-bottom: 2px solid #a8dadc; }',
            '.sub-menu { list-style: none; margin: 0; padding: 0 0 .4em; font-size: 80%; }',
            '.sub-menu .menu-item { display: inline-block; background: #457b9d; }',
            '.sub-menu .menu-link { padding: .2em .5em; }',
            'main { padding: 1em 2em; }',
            '@media (max-width: 40em) { .navigation-menu-list { flex-direction: column; } }',
            '',
        ].join('\n'),
    },
    entry(item, page) {
        const active = item.file === page ? ' active' : '';
        return `<a class="menu-link${active}" href="${up(page)}${item.file}">${escaped(item.name)}</a>`;
    },
    copy(page) {
        const lines = ['<nav class="site-nav" aria-label="Hauptnavigation">', '      <ul class="navigation-menu-list">'];
        for (const item of this.menu) {
            if (!item.subs) {
                lines.push(`        <li class="menu-item">${this.entry(item, page)}</li>`);
                continue;
            }
            lines.push(`        <li class="menu-item has-children">${this.entry(item, page)}`,
                '          <ul class="sub-menu">',
                ...item.subs.map((sub) => `            <li class="menu-item">${this.entry(sub, page)}</li>`),
                '          </ul>', '        </li>');
        }
        lines.push('      </ul>', '    </nav>');
        return lines.join('\n');
    },
    page(page, markers, copy) {
        const title = page.replace(/\.html$/, '');
        return ['<!DOCTYPE html>', '<html lang="de">', '<head>', '<meta charset="utf-8">',
            '<meta name="viewport" content="width=device-width, initial-scale=1">', `<title>${title}</title>`,
            `<link rel="stylesheet" href="${up(page)}stil/site.css">`, '</head>', '<body>', '  <header class="kopf">',
            `    <a class="logo" href="${up(page)}index.html">Turnverein Musterstadt</a>`,
            `    ${markers ? start : ''}${copy}${markers ? end : ''}`, '  </header>', '  <main>', `<h1>${title}</h1>`,
            '<p>Übungszeiten, Beiträge und Neues aus dem Verein.</p>', '  </main>', '</body>', '</html>', ''].join('\n');
    },
};

// A choir's site from an old editor: a layout table, a cell a link with width and bgcolor, the page's own entry
// as bold text without a link, uppercase tags, no doctype, CR LF, Windows-1252 that no meta declares, a footer
// of links separated by " | " outside the markers.
const choir = {
    name: 'choir',
    imported: 'konzerte/2024.htm',
    encoding: 'latin1',
    menu: [
        { name: 'Startseite', file: 'index.htm' },
        { name: 'Über uns', file: 'ueber.htm' },
        { name: 'Konzerte', file: 'konzerte/index.htm' },
        { name: 'Rückblick 2024', file: 'konzerte/2024.htm' },
        { name: 'Gästebuch', file: 'gaestebuch.htm' },
    ],
    pages: ['index.htm', 'ueber.htm', 'gaestebuch.htm', 'impressum.htm', 'konzerte/index.htm', 'konzerte/2024.htm',
        'konzerte/2023.htm'],
    files: {},
    copy(page) {
        const cells = this.menu.map((item) => {
            const text = item.file === page ? `<B>${item.name}</B>` : item.name;
            const inner = `<FONT FACE="Arial" SIZE=2 COLOR="#FFFFFF">${text}</FONT>`;
            return `<TD BGCOLOR="#800000" WIDTH=130 ALIGN=CENTER>${
                item.file === page ? inner : `<A HREF="${up(page)}${item.file}">${inner}</A>`}</TD>`;
        });
        return ['<TABLE WIDTH="100%" BORDER=0 CELLPADDING=4 CELLSPACING=2 BGCOLOR="#C0C0C0"><TR>', ...cells,
            '<TD>&nbsp;</TD></TR></TABLE>'].join('\r\n');
    },
    page(page, markers, copy) {
        const title = page.replace(/\.htm$/, '');
        return ['<HTML>', '<HEAD>', `<TITLE>Gemischter Chor Tal - ${title}</TITLE>`,
            '<META NAME="GENERATOR" CONTENT="Seiteneditor 4.0">', '</HEAD>',
            '<BODY BGCOLOR="#FFFFF0" TEXT="#000000" LINK="#000080" VLINK="#000080" TOPMARGIN=0 LEFTMARGIN=0>',
            '<TABLE WIDTH="100%" BORDER=0 CELLPADDING=0 CELLSPACING=0><TR><TD BGCOLOR="#400000" HEIGHT=50>',
            '<FONT FACE="Arial" SIZE=5 COLOR="#FFFFFF"><B>&nbsp;Gemischter Chor Tal</B></FONT></TD></TR></TABLE>',
            `${markers ? start : ''}${copy}${markers ? end : ''}`, `<H2><FONT FACE="Arial">${title}</FONT></H2>`,
            '<P>Proben donnerstags um 19.30 Uhr im Gemeindesaal. Grüße an alle Sängerinnen und Sänger!</P>',
            `<P><FONT SIZE=1><A HREF="${up(page)}impressum.htm">Impressum</A> | <A HREF="${up(page)}ueber.htm">` +
            'Kontakt</A></FONT></P>', '</BODY>', '</HTML>', ''].join('\r\n');
    },
};

async function screenshot(file, width) {
    const { png, seen } = await screenshotAlone(browser, file, { width, height: 600 }, (page) =>
        page.locator('[aria-current]').evaluateAll((all) =>
            all.map((e) => `${e.tagName.toLowerCase()}: ${e.textContent}: ${e.getAttribute('aria-current')}`)));
    return { png, current: seen };
}

function save(site, file, width, state, png) {
    const folder = shots ?? path.join(tmpdir(), 'vintrel-sitemarkup-shots');
    mkdirSync(folder, { recursive: true });
    const name = path.join(folder, `${site.name}-${file.replaceAll('/', '_')}-${width}-${state}.png`);
    writeFileSync(name, png);
    return name;
}

let failures = 0;
try {
    for (const site of [club, choir]) {
        const root = path.join(dir, site.name);
        const at = (file) => path.join(root, file);
        const write = (file, text) => {
            mkdirSync(path.dirname(at(file)), { recursive: true });
            writeFileSync(at(file), Buffer.from(text, site.encoding));
        };
        for (const [file, text] of Object.entries(site.files))
            write(file, text);
        for (const file of site.pages)
            write(file, site.page(file, false, site.copy(file)));

        const before = new Map();
        for (const file of site.pages) {
            for (const width of widths)
                before.set(`${file} ${width}`, await screenshot(at(file), width));
        }

        const project = path.join(dir, `${site.name}-projekt`, 'menu.vtf');
        mkdirSync(path.dirname(project));
        const imported = execFileSync(generator, ['--import', at(site.imported), '-o', project], { encoding: 'utf8' });
        assert.equal(imported, '', `${site.name}: the import's warnings`);
        assert.match(readFileSync(project.replace(/\.vtf$/, '.vts'), 'latin1'), /\[Website\]/,
            `${site.name}: the project keeps the site's markup`);

        for (const file of site.pages)
            write(file, site.page(file, true, site.copy(file)));
        const marked = new Map(site.pages.map((file) => [file, readFileSync(at(file))]));
        const report = execFileSync(generator, ['--into', root, project], { encoding: 'utf8' });
        // A page whose copy was already what the site's markup gives (no entry of its own) may stay as it was.
        assert.deepEqual(report.split('\n').filter(Boolean).map((line) => line.replace(/: unverändert$/, ': geändert'))
            .sort(), site.pages.map((file) => `${file}: geändert`).sort(), `${site.name}: ${report}`);
        assert.ok(!existsSync(at('vintrel-menu.css')) && !existsSync(at('vintrel-menu.js')),
            `${site.name}: the site's own style sheet does the work`);
        assert.equal(execFileSync(generator, ['--check', project], { encoding: 'utf8' }), '',
            `${site.name}: the check of the imported project`);

        for (const file of site.pages) {
            const old = marked.get(file);
            const now = readFileSync(at(file));
            const head = old.indexOf(start) + start.length;
            const tail = old.length - old.indexOf(end);
            assert.deepEqual(now.subarray(0, head), old.subarray(0, head), `${site.name} ${file}: before the menu`);
            assert.deepEqual(now.subarray(now.length - tail), old.subarray(old.length - tail),
                `${site.name} ${file}: after the menu`);
            assert.ok(!now.includes('vintrel-menu.'), `${site.name} ${file}: no reference to the shared files`);
            const own = site.menu.flatMap((item) => [item, ...(item.subs ?? [])]).find((item) => item.file === file);
            for (const width of widths) {
                const was = before.get(`${file} ${width}`);
                const after = await screenshot(at(file), width);
                assert.deepEqual(was.current, [], `${site.name} ${file}: no aria-current before`);
                const tag = site === choir ? 'b' : 'a';
                assert.deepEqual(after.current, own ? [`${tag}: ${own.name}: page`] : [],
                    `${site.name} ${file}: aria-current on the page's own entry`);
                if (shots) {
                    save(site, file, width, 'before', was.png);
                    save(site, file, width, 'after', after.png);
                }
                if (!was.png.equals(after.png)) {
                    ++failures;
                    console.error(`FAIL ${site.name} ${file} at ${width} px looks different after --into: ${
                        save(site, file, width, 'before', was.png)}, ${save(site, file, width, 'after', after.png)}`);
                    console.error(readFileSync(at(file), site.encoding));
                }
            }
        }
        console.log(`${site.name}: ${site.pages.length} pages look as before`);
    }
} finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
}
if (failures > 0)
    process.exit(1);
