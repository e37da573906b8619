// SPDX-License-Identifier: GPL-3.0-or-later
// Taking over a whole site: two sites written by hand, each page with its own copy of the menu and one page whose
// copy drifted. `vintrel-gen --import SITE -o P.vtf --mark` reads the menu the pages share and marks every copy,
// `vintrel-gen --into SITE P.vtf` puts the project's menu in their place in the site's own markup. In headless
// Chromium every page whose copy was the one taken gives the same screenshot as before marking, at a desktop's and
// a phone's width, and the page whose copy drifted gives the screenshot of that page with the copy it should have.
// The sites: a nav of nested lists with class="active" on the page's link; an old editor's layout table with a
// cell a link and, under the pages of one section, a row of the section's own links (the submenu pair).
// Screenshots go to $VINTREL_SCREENSHOTS when it is set (and those of a page that differs always go there).
//   node takeover.mjs <vintrel-gen executable> [exit code for "skipped"]
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { launchChromium, screenshotAlone } from './browser.mjs';

const skipped = Number(process.argv[3] ?? 1);
const browser = await launchChromium(skipped);
const generator = process.argv[2];
const dir = mkdtempSync(path.join(tmpdir(), 'vintrel-takeover-'));
const shots = process.env.VINTREL_SCREENSHOTS;
const widths = [1024, 390];

const up = (file) => '../'.repeat(file.split('/').length - 1);
const escaped = (text) => text.replaceAll('&', '&amp;');
const markers = /<!-- \/?vintrel-(sub)?menu -->/g;

// A club's site: a header nav of nested lists, the sub-items in a row below their item; the page's own link has
// the class "active". "kontakt.html" lacks "Kurse".
const club = {
    name: 'club',
    encoding: 'utf8',
    drifted: 'kontakt.html',
    menu: [
        { name: 'Start', file: 'index.html' },
        { name: 'Verein', file: 'verein/index.html', subs: [
            { name: 'Geschichte', file: 'verein/geschichte.html' },
            { name: 'Vorstand & Trainer', file: 'verein/vorstand.html' },
        ] },
        { name: 'Kurse', file: 'kurse.html' },
        { name: 'Kontakt', file: 'kontakt.html' },
    ],
    pages: ['index.html', 'verein/index.html', 'verein/geschichte.html', 'verein/vorstand.html', 'kurse.html',
        'kontakt.html'],
    files: {
        'stil/site.css': [
            'body { margin: 0; font: 16px/1.4 "DejaVu Sans", sans-serif; color: #222; }',
            '.kopf { display: flex; flex-wrap: wrap; background: #1d3557; padding: 0 1em; }',
            '.logo { color: #fff; font-weight: bold; padding: .8em 1em .8em 0; text-decoration: none; }',
            '.hauptmenue { display: flex; flex-wrap: wrap; list-style: none; margin: 0; padding: 0; }',
            '.hauptmenue a { display: block; padding: .8em 1em; color: #f1faee; text-decoration: none; }',
            '.hauptmenue a.active { background: #e63946; font-weight: bold; }',
            '.hauptmenue ul { list-style: none; margin: 0; padding: 0 0 .4em; font-size: 80%; }',
            '.hauptmenue ul li { display: inline-block; background: #457b9d; }',
            '.hauptmenue ul a { padding: .2em .5em; }',
            'main { padding: 1em 2em; }',
            '',
        ].join('\n'),
    },
    copy(page, menu = this.menu) {
        const link = (item) => `<a href="${up(page)}${item.file}"${item.file === page ? ' class="active"' : ''}>${
            escaped(item.name)}</a>`;
        const lines = ['<nav>', '  <ul class="hauptmenue">'];
        for (const item of menu) {
            if (!item.subs) {
                lines.push(`    <li>${link(item)}</li>`);
                continue;
            }
            lines.push(`    <li>${link(item)}`, '      <ul>', ...item.subs.map((sub) => `        <li>${link(sub)}</li>`),
                '      </ul>', '    </li>');
        }
        lines.push('  </ul>', '</nav>');
        return lines.join('\n');
    },
    drift(page) {
        return page === this.drifted ? this.menu.filter((item) => item.name !== 'Kurse') : this.menu;
    },
    page(page, copy) {
        const title = page.replace(/\.html$/, '');
        return ['<!DOCTYPE html>', '<html lang="de">', '<head>', '<meta charset="utf-8">',
            '<meta name="viewport" content="width=device-width, initial-scale=1">', `<title>${title}</title>`,
            `<link rel="stylesheet" href="${up(page)}stil/site.css">`, '</head>', '<body>', '<header class="kopf">',
            '<span class="logo">Turnverein Musterstadt</span>', copy, '</header>', '<main>',
            `<h1>${title}</h1>`, '<p>Übungszeiten, Beiträge und Neues aus dem Verein.</p>', '</main>', '</body>',
            '</html>', ''].join('\n');
    },
};

// A boat club's site from an old editor: a layout table, a cell a link, no doctype, Windows-1252 that no meta
// declares; under the pages of "Til salg" a second row with that section's own links. "kontakt.htm" lacks "Om".
const boats = {
    name: 'boats',
    encoding: 'latin1',
    drifted: 'kontakt.htm',
    menu: ['index.htm Hjem', 'til_salg.htm Til salg', 'om.htm Om', 'kontakt.htm Kontakt'],
    section: ['baad.htm Både', 'motor.htm Motorer', 'trailer.htm Trailere'],
    pages: ['index.htm', 'om.htm', 'kontakt.htm', 'til_salg.htm', 'baad.htm', 'motor.htm', 'trailer.htm'],
    files: {},
    copy(page, menu = this.menu) {
        const split = (entry) => [entry.slice(0, entry.indexOf(' ')), entry.slice(entry.indexOf(' ') + 1)];
        const cells = menu.map((entry) => {
            const [file, name] = split(entry);
            return `<td bgcolor="#003366" width="120"><a href="${file}"><font face="Arial" color="white">${name
            }</font></a></td>`;
        });
        let table = `<table width="600" border="0" cellpadding="4"><tr>${cells.join('')}</tr>`;
        if (page === 'til_salg.htm' || this.section.some((entry) => split(entry)[0] === page)) {
            table += `\r\n<tr><td colspan="4" bgcolor="#6699cc">${this.section.map((entry) => {
                const [file, name] = split(entry);
                return `<a href="${file}"><font face="Arial" size="2">${name}</font></a>`;
            }).join(' ')}</td></tr>`;
        }
        return `${table}</table>`;
    },
    drift(page) {
        return page === this.drifted ? this.menu.filter((entry) => !entry.endsWith(' Om')) : this.menu;
    },
    page(page, copy) {
        const title = page.replace(/\.htm$/, '');
        return ['<html>', '<head>', `<title>Baadklubben - ${title}</title>`, '</head>',
            '<body bgcolor="#ffffff" topmargin="0" leftmargin="0">', copy,
            `<h2><font face="Arial">${title}</font></h2>`, '<p>Både, motorer og trailere til salg. Ring på tlf. ' +
            '12 34 56 78.</p>', '</body>', '</html>', ''].join('\r\n');
    },
};

async function screenshot(file, width) {
    return (await screenshotAlone(browser, file, { width, height: 500 })).png;
}

function save(site, file, width, state, png) {
    const folder = shots ?? path.join(tmpdir(), 'vintrel-takeover-shots');
    mkdirSync(folder, { recursive: true });
    const name = path.join(folder, `${site.name}-${file.replaceAll('/', '_')}-${width}-${state}.png`);
    writeFileSync(name, png);
    return name;
}

let failures = 0;
try {
    for (const site of [club, boats]) {
        const write = (root, file, text) => {
            mkdirSync(path.dirname(path.join(root, file)), { recursive: true });
            writeFileSync(path.join(root, file), Buffer.from(text, site.encoding));
        };
        // The site as it is, and beside it the site as it should be: every page with the whole menu.
        const root = path.join(dir, site.name);
        const should = path.join(dir, `${site.name}-soll`);
        for (const [file, text] of Object.entries(site.files)) {
            write(root, file, text);
            write(should, file, text);
        }
        const original = new Map();
        for (const file of site.pages) {
            original.set(file, site.page(file, site.copy(file, site.drift(file))));
            write(root, file, original.get(file));
            write(should, file, site.page(file, site.copy(file)));
        }
        const before = new Map();
        for (const file of site.pages) {
            for (const width of widths) {
                const wanted = file === site.drifted ? path.join(should, file) : path.join(root, file);
                before.set(`${file} ${width}`, await screenshot(wanted, width));
            }
        }

        const project = path.join(dir, `${site.name}-projekt`, 'menu.vtf');
        mkdirSync(path.dirname(project));
        const imported = spawnSync(generator, ['--import', root, '-o', project, '--mark'], { encoding: 'utf8' });
        assert.equal(imported.status, 0, `${site.name}: --import --mark: ${imported.stderr}`);
        const warnings = imported.stdout.split('\n').filter((line) => line.includes(': Warnung: '));
        assert.equal(warnings.length, 1, `${site.name}: one warning: ${imported.stdout}`);
        assert.match(warnings[0], new RegExp(`^${site.drifted}:\\d+: Warnung: .*\\[menu-differs\\]$`),
            `${site.name}: the drifted copy is reported`);
        for (const file of site.pages) {
            const marked = readFileSync(path.join(root, file), site.encoding);
            assert.match(marked, /<!-- vintrel-menu -->/, `${site.name} ${file}: marked`);
            assert.equal(marked.replace(markers, ''), original.get(file), `${site.name} ${file}: only the markers`);
        }
        if (site === boats) {
            assert.match(readFileSync(path.join(root, 'motor.htm'), 'latin1'), /<!-- vintrel-submenu -->/,
                'boats: the section row is marked');
        }

        const into = spawnSync(generator, ['--into', root, project], { encoding: 'utf8' });
        assert.equal(into.status, 0, `${site.name}: --into: ${into.stdout}${into.stderr}`);

        for (const file of site.pages) {
            const now = readFileSync(path.join(root, file), site.encoding);
            assert.equal(now.split('<!-- vintrel-menu -->').length, 2, `${site.name} ${file}: the menu once`);
            for (const width of widths) {
                const was = before.get(`${file} ${width}`);
                const after = await screenshot(path.join(root, file), width);
                if (shots) {
                    save(site, file, width, 'before', was);
                    save(site, file, width, 'after', after);
                }
                if (!was.equals(after)) {
                    ++failures;
                    console.error(`FAIL ${site.name} ${file} at ${width} px looks different after --into: ${
                        save(site, file, width, 'before', was)}, ${save(site, file, width, 'after', after)}`);
                    console.error(now);
                }
            }
        }
        // A second run finds every page as it should be.
        const again = execFileSync(generator, ['--into', root, project], { encoding: 'utf8' });
        assert.deepEqual(again.split('\n').filter(Boolean).filter((line) => !line.endsWith(': unverändert')), [],
            `${site.name}: the second --into`);
        console.log(`${site.name}: ${site.pages.length} pages look as they should`);
    }
} finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
}
if (failures > 0)
    process.exit(1);
