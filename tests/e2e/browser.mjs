// SPDX-License-Identifier: GPL-3.0-or-later
// The one headless Chromium of the browser tests. Without Chromium or its driver package a test cannot say
// anything about a page: it reports itself skipped (exit code `skipped`), not failed.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const chromiumPath = '/usr/bin/chromium';

export async function launchChromium(skipped) {
    if (!existsSync(chromiumPath)) {
        console.error(`${chromiumPath} is missing: ./scripts/test.sh installs it`);
        process.exit(skipped);
    }
    let chromium;
    try {
        ({ chromium } = await import('playwright-core'));
    } catch {
        console.error('playwright-core is missing: ./scripts/test.sh installs it (npm ci in tests/e2e)');
        process.exit(skipped);
    }
    return chromium.launch({
        executablePath: chromiumPath,
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
}

// A full-page screenshot of the page in `file` at that viewport, in a context of its own, so that no visited link of
// an earlier page changes a colour; `inspect(page)` may read the page before it closes. A script error or a request
// that fails fails the test.
export async function screenshotAlone(browser, file, viewport, inspect = async () => undefined) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('requestfailed', (request) => errors.push(`${request.url()}: ${request.failure()?.errorText}`));
    await page.goto(pathToFileURL(file).href);
    const png = await page.screenshot({ fullPage: true });
    const seen = await inspect(page);
    await context.close();
    assert.deepEqual(errors, [], `${file}: errors`);
    return { png, seen };
}
