// SPDX-License-Identifier: GPL-3.0-or-later
// The one headless Chromium of the browser tests. Without Chromium or its driver package a test cannot say
// anything about a page: it reports itself skipped (exit code `skipped`), not failed.
import { existsSync } from 'node:fs';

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
