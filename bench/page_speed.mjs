// How quickly a results page of many documents answers in headless Chromium:
// first contentful paint (the first results on screen), the load event, and
// the time from a key typed in the filter box, and from a click on the order
// switch, to the next frame painted after the list has changed. Each load
// in a fresh page; the figures are medians (and the worst key).
// Usage: node page_speed.mjs [--runs N] [--filter TEXT] [--chromium PATH] [--json FILE] PAGE...
// Typing starts half a second after the load event, as a reader's would.

import { stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

function Median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : null;
}

const args = process.argv.slice(2);
const options = { runs: 5, filter: 'sect', chromium: process.env.CHROMIUM || '/usr/bin/chromium',
    json: null, pages: [] };
for (let i = 0; i < args.length; i++) {
    if (args[i] === '--runs') options.runs = Number(args[++i]);
    else if (args[i] === '--filter') options.filter = args[++i];
    else if (args[i] === '--chromium') options.chromium = args[++i];
    else if (args[i] === '--json') options.json = args[++i];
    else options.pages.push(args[i]);
}
if (!options.pages.length) {
    console.error('Usage: node page_speed.mjs [--runs N] [--filter TEXT] [--json FILE] PAGE...');
    process.exit(2);
}

// In the page: times each event of kind on target from its timeStamp to the
// frame after the next (the frame that shows what the handler changed).
function Watch(selector, kind) {
    window.__times = window.__times || [];
    document.querySelector(selector).addEventListener(kind, e => {
        const start = e.timeStamp;
        requestAnimationFrame(() => requestAnimationFrame(() => {
            window.__times.push(performance.now() - start);
        }));
    }, true);
}

async function Load(browser, url, script) {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(script);
    await page.setViewport({ width: 1200, height: 900 });
    await page.goto(url, { waitUntil: 'load', timeout: 300000 });
    if (!script) {
        // No timers run where script is off: the entries as they stand once
        // the page has loaded and painted.
        await new Promise(r => setTimeout(r, 500));
        const times = await page.evaluate(() => {
            const nav = performance.getEntriesByType('navigation')[0];
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            return { fcp: paint ? paint.startTime : null, load: nav.loadEventEnd - nav.startTime,
                dcl: nav.domContentLoadedEventEnd - nav.startTime };
        });
        return { page, times };
    }
    const times = await page.evaluate(() => new Promise(resolve => {
        const done = paint => {
            const nav = performance.getEntriesByType('navigation')[0];
            resolve({ fcp: paint ? paint.startTime : null, load: nav.loadEventEnd - nav.startTime,
                dcl: nav.domContentLoadedEventEnd - nav.startTime });
        };
        // The first contentful paint may be reported after the load event.
        new PerformanceObserver(list => {
            const paint = list.getEntriesByName('first-contentful-paint')[0];
            if (paint) done(paint);
        }).observe({ type: 'paint', buffered: true });
        setTimeout(() => done(null), 10000);
    }));
    return { page, times };
}

const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true,
    protocolTimeout: 900000, args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu'] });
const report = [];
try {
    for (const file of options.pages) {
        const url = pathToFileURL(path.resolve(file)).href;
        const bytes = (await stat(file)).size;
        const loads = [], plain = [], keys = [], sorts = [];
        let entries = null, rendered = null;
        for (let run = 0; run < options.runs; run++) {
            const { page, times } = await Load(browser, url, true);
            loads.push(times);
            if (run === 0) {
                entries = await page.evaluate(() => {
                    const data = document.getElementById('places');
                    return data ? JSON.parse(data.textContent).places.length / 3
                        : document.querySelectorAll('#results > li').length;
                });
                rendered = await page.evaluate(() => document.querySelectorAll('#results > li').length);
            }
            // The reader's first key comes a moment after the list shows.
            await new Promise(r => setTimeout(r, 500));
            await page.evaluate(Watch, '#filter', 'input');
            await page.click('#filter');
            await page.keyboard.type(options.filter, { delay: 150 });
            await new Promise(r => setTimeout(r, 300));
            keys.push(...await page.evaluate(() => window.__times.splice(0)));
            if (await page.$('#order')) {
                await page.evaluate(Watch, '#order', 'change');
                for (const order of ['title', 'path', 'relevance']) {
                    await page.click(`#order input[value="${order}"]`);
                    await new Promise(r => setTimeout(r, 300));
                }
                sorts.push(...await page.evaluate(() => window.__times.splice(0)));
                // Leave the stored order as the page's own.
                await page.evaluate(() => { try { localStorage.removeItem('volscout.order'); } catch (e) {} });
            }
            await page.close();
            const noScript = await Load(browser, url, false);
            plain.push(noScript.times);
            await noScript.page.close();
        }
        const figures = {
            page: file, bytes, entries, renderedAtFirst: rendered, runs: options.runs,
            firstContentfulPaintMs: Median(loads.map(t => t.fcp).filter(t => t !== null)),
            loadMs: Median(loads.map(t => t.load)),
            noScriptFirstContentfulPaintMs: Median(plain.map(t => t.fcp).filter(t => t !== null)),
            noScriptLoadMs: Median(plain.map(t => t.load)),
            filterKeyMedianMs: Median(keys), filterKeyWorstMs: keys.length ? Math.max(...keys) : null,
            orderSwitchMedianMs: Median(sorts), orderSwitchWorstMs: sorts.length ? Math.max(...sorts) : null,
        };
        report.push(figures);
        const ms = v => (v === null || v === undefined ? '-' : `${Math.round(v)} ms`);
        console.log(`${file}: ${(bytes / 1e6).toFixed(2)} MB, ${entries} documents (${rendered} written in full)`);
        console.log(`  first contentful paint ${ms(figures.firstContentfulPaintMs)}, load ${ms(figures.loadMs)}` +
            `; without script: paint ${ms(figures.noScriptFirstContentfulPaintMs)}, load ${ms(figures.noScriptLoadMs)}`);
        console.log(`  filter key to frame: median ${ms(figures.filterKeyMedianMs)}, worst ${ms(figures.filterKeyWorstMs)}` +
            ` (${keys.length} keys); order switch: median ${ms(figures.orderSwitchMedianMs)}, worst ${ms(figures.orderSwitchWorstMs)}`);
    }
} finally {
    await browser.close();
}
if (options.json) await writeFile(options.json, JSON.stringify(report, null, 2) + '\n');
