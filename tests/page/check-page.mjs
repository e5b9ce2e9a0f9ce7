// Loads a volscout results page in headless Chromium and checks it as a
// reader would meet it:
// - the list holds as many entries as the heading counts;
// - how long the page takes to render (navigation start to first contentful
//   paint and to the load event) and how large it is;
// - the filter box narrows the list to the entries holding what is typed,
//   and with script disabled every entry shows and the filter box does not;
// - the order switch (where the page has one) reorders the same entries in
//   place, without a reload, by path, by title and back to the page's own
//   order, and the choice holds for the next page loaded;
// - a long list whose entries are rendered as the reader scrolls reaches
//   every entry (the checks scroll to the end before they count);
// - following an entry's link (a file: URL with a text fragment) scrolls the
//   document to the match, the first where the link names several, and the
//   browser highlights every match it names (seen in the pixels);
// - axe-core finds nothing of impact "serious" or "critical" (every finding
//   is printed).
// Exit status: 0 when every check passed, 1 when one failed, 2 on a usage
// error or when the browser could not be run.

import { readFile, stat, writeFile } from 'node:fs/promises';
import { inflateSync } from 'node:zlib';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const Usage = `Usage: node check-page.mjs [options] PAGE
  --follow N|TEXT     follow entry N (from 1), or the first entry whose link
                      holds TEXT, instead of the first entry
  --follow-height PX  viewport height while following the link (to put the
                      match below the first screen of a short document)
  --filter TEXT       type TEXT into the filter box (default: a word of the
                      first entry's title)
  --screenshot FILE   save a PNG of the top of the page
  --viewport WxH      viewport size (default 1200x900)
  --runs N            load the page N times and report the median times
  --json FILE         write the figures and findings to FILE
  --chromium PATH     the browser (default $CHROMIUM or /usr/bin/chromium)
  --axe-entries N     check accessibility on the page with its list cut to
                      the first N entries (default 1000; 0 for the whole
                      list): axe-core takes minutes on tens of thousands
  --no-axe            skip the accessibility check`;

function ParseArgs(argv) {
    const options = {
        follow: '1', followHeight: 0, filter: null, screenshot: null, width: 1200, height: 900,
        runs: 1, json: null, chromium: process.env.CHROMIUM || '/usr/bin/chromium', axe: true,
        axeEntries: 1000,
        page: null,
    };
    const valued = new Set(['--follow', '--follow-height', '--filter', '--screenshot',
        '--viewport', '--runs', '--json', '--chromium', '--axe-entries']);
    for (let i = 0; i < argv.length; i++) {
        const arg = argv[i];
        if (arg === '-h' || arg === '--help') {
            console.log(Usage);
            process.exit(0);
        } else if (arg === '--no-axe') {
            options.axe = false;
        } else if (valued.has(arg)) {
            if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
            const value = argv[++i];
            switch (arg) {
                case '--follow': options.follow = value; break;
                case '--follow-height': options.followHeight = PositiveInt(arg, value); break;
                case '--filter': options.filter = value; break;
                case '--screenshot': options.screenshot = value; break;
                case '--runs': options.runs = PositiveInt(arg, value); break;
                case '--axe-entries':
                    options.axeEntries = value === '0' ? 0 : PositiveInt(arg, value);
                    break;
                case '--json': options.json = value; break;
                case '--chromium': options.chromium = value; break;
                case '--viewport': {
                    const m = /^(\d+)x(\d+)$/.exec(value);
                    if (!m) throw new Error(`--viewport wants WIDTHxHEIGHT, not "${value}"`);
                    options.width = Number(m[1]);
                    options.height = Number(m[2]);
                    break;
                }
            }
        } else if (arg.startsWith('-') && arg !== '-') {
            throw new Error(`unknown option ${arg}`);
        } else if (options.page === null) {
            options.page = arg;
        } else {
            throw new Error('only one page at a time');
        }
    }
    if (options.page === null) throw new Error('no page given');
    return options;
}

function PositiveInt(name, value) {
    const n = Number(value);
    if (!Number.isInteger(n) || n <= 0) throw new Error(`${name} wants a positive number`);
    return n;
}

function Median(values) {
    if (values.length === 0) return null;
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor((sorted.length - 1) / 2)];
}

const failures = [];
function Check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
    return ok;
}

// What the page shows before any script of its own has run, read in the page.
function ReadPage() {
    const header = document.querySelector('header');
    const h1 = header && header.querySelector('h1');
    // The count is the first number in the heading after the search text
    // (which may hold digits of its own).
    let rest = '';
    if (header) {
        for (const node of header.childNodes) if (node !== h1) rest += node.textContent + ' ';
    }
    const m = /\d[\d,.\u00a0\u202f]*/.exec(rest);
    const entries = [...document.querySelectorAll('#results > li')];
    return {
        heading: h1 ? h1.textContent : null,
        count: m ? Number(m[0].replace(/[^\d]/g, '')) : null,
        titleText: document.title,
        entries: entries.length,
        texts: entries.map(li => li.textContent),
        links: entries.map(li => { const a = li.querySelector('a[href]'); return a ? a.href : null; }),
        titles: entries.map(li => { const a = li.querySelector('a'); return a ? a.textContent : ''; }),
        domNodes: document.getElementsByTagName('*').length,
    };
}

// Entries on show: neither hidden nor out of the layout (the rest of a long
// list stands in #more where script does not run).
function ShownEntries() {
    return [...document.querySelectorAll('#results > li, #more > li')].map(
        li => !li.hidden && getComputedStyle(li).display !== 'none');
}

// The texts of the entries on show, in their order.
function ShownTexts() {
    return [...document.querySelectorAll('#results > li, #more > li')]
        .filter(li => !li.hidden && getComputedStyle(li).display !== 'none')
        .map(li => li.textContent);
}

// Scrolls to the end of the page until no more entries appear, as a reader
// reaching the last of a list rendered on demand; then back to the top.
async function RevealAll(page) {
    await page.evaluate(async () => {
        const frame = () => new Promise(resolve => requestAnimationFrame(() => resolve()));
        const pause = ms => new Promise(resolve => setTimeout(resolve, ms));
        let count = -1;
        for (let still = 0; still < 5;) {
            window.scrollTo(0, document.documentElement.scrollHeight);
            await frame();
            await frame();
            await pause(50);
            const now = document.querySelectorAll('#results > li').length;
            still = now === count ? still + 1 : 0;
            count = now;
        }
        window.scrollTo(0, 0);
    });
}

// Where the first occurrence of text (case and runs of white space aside, as
// a text fragment matches) lies in the document: its box in the viewport.
// With prefix and suffix (a text directive's context), the first occurrence
// between them.
function FindText(text, prefix = '', suffix = '') {
    const flatten = t => t.toLowerCase().replace(/\s+/g, ' ').trim();
    const before = prefix ? flatten(prefix) + ' ' : '';
    const want = flatten(text);
    const after = suffix ? ' ' + flatten(suffix) : '';
    let flat = '';
    const at = [];  // for each character of flat: [node, offset]
    const walker = document.createTreeWalker(document.body || document.documentElement,
        NodeFilter.SHOW_TEXT, {
            acceptNode(node) {
                const parent = node.parentElement;
                if (parent && parent.closest('script,style,noscript,template')) {
                    return NodeFilter.FILTER_REJECT;
                }
                return NodeFilter.FILTER_ACCEPT;
            },
        });
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const data = node.data;
        for (let i = 0; i < data.length; i++) {
            if (/\s/.test(data[i])) {
                if (flat.endsWith(' ')) continue;
                flat += ' ';
            } else {
                flat += data[i].toLowerCase();
            }
            at.push([node, i]);
        }
    }
    const found = flat.indexOf(before + want + after);
    if (found < 0) return null;
    const start = found + before.length;
    const end = start + want.length - 1;
    const range = document.createRange();
    range.setStart(at[start][0], at[start][1]);
    range.setEnd(at[end][0], at[end][1] + 1);
    const box = range.getBoundingClientRect();
    return { top: box.top, bottom: box.bottom, left: box.left, right: box.right,
        scrollY: window.scrollY, height: window.innerHeight };
}

// The text directives of a link's fragment ("#:~:text=[prefix-,]start[,-suffix]"
// and more joined by "&"), each as {text, prefix, suffix}.
function TextDirectives(href) {
    const hash = href.indexOf('#:~:');
    if (hash < 0) return [];
    return href.slice(hash + 4).split('&').filter(d => d.startsWith('text=')).map(d => {
        const parts = d.slice(5).split(',').map(decodeURIComponent);
        let prefix = '', suffix = '';
        if (parts.length > 1 && parts[0].endsWith('-')) prefix = parts.shift().slice(0, -1);
        if (parts.length > 1 && parts[parts.length - 1].startsWith('-')) suffix = parts.pop().slice(1);
        return { text: parts.join(','), prefix, suffix };
    });
}

// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced, as
// Chromium writes them): {width, height, channels, data}.
function DecodePng(png) {
    let at = 8;
    let width = 0, height = 0, channels = 0;
    const idat = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
                throw new Error('a screenshot in an unexpected PNG form');
            }
            channels = body[9] === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const data = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const a = x >= channels ? data[y * stride + x - channels] : 0;
            const b = y > 0 ? data[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
            let predicted = 0;
            switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) >> 1; break;
                case 4: {
                    const p = a + b - c;
                    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
            }
            data[y * stride + x] = (line[x] + predicted) & 0xff;
        }
    }
    return { width, height, channels, data };
}

// The share of the pixels in box (viewport pixels) painted in the highlight
// colour the check gives ::target-text.
const HighlightColour = [255, 0, 255];
function HighlightedShare(image, box) {
    let painted = 0, all = 0;
    for (let y = Math.max(0, Math.ceil(box.top)); y < Math.min(image.height, Math.floor(box.bottom)); y++) {
        for (let x = Math.max(0, Math.ceil(box.left)); x < Math.min(image.width, Math.floor(box.right)); x++) {
            const i = (y * image.width + x) * image.channels;
            const near = HighlightColour.every((v, k) => Math.abs(image.data[i + k] - v) < 40);
            painted += near ? 1 : 0;
            all++;
        }
    }
    return all ? painted / all : 0;
}

// Each match the link names is highlighted by the browser, and the text
// around them is not: the highlight is given a colour of its own, each
// match scrolled into view in turn and its pixels read.
async function CheckHighlights(page, directives) {
    await page.addStyleTag({ content:
        '::target-text { background-color: rgb(255, 0, 255) !important; color: rgb(255, 0, 255) !important; }' });
    const shares = [];
    for (const d of directives) {
        let where = await page.evaluate(FindText, d.text, d.prefix, d.suffix);
        if (!Check(where !== null, `the document holds "${d.text}" between "${d.prefix}" and "${d.suffix}"`)) {
            continue;
        }
        if (where.top < 0 || where.bottom > where.height) {
            await page.evaluate(y => window.scrollTo(0, y), where.scrollY + where.top - where.height / 3);
            where = await page.evaluate(FindText, d.text, d.prefix, d.suffix);
        }
        const image = DecodePng(Buffer.from(await page.screenshot({ type: 'png' })));
        const share = HighlightedShare(image, where);
        shares.push(Number(share.toFixed(2)));
        Check(share > 0.5, `the browser highlights "${d.text}" (${Math.round(share * 100)} % of its box)`);
    }
    // The document's first line is no match: not painted.
    await page.evaluate(() => window.scrollTo(0, 0));
    const image = DecodePng(Buffer.from(await page.screenshot({ type: 'png' })));
    const heading = await page.evaluate(() => {
        const box = (document.querySelector('h1') || document.body).getBoundingClientRect();
        return { top: box.top, bottom: box.bottom, left: box.left, right: box.right };
    });
    Check(HighlightedShare(image, heading) < 0.05, 'the text around the matches is not highlighted');
    return shares;
}

async function LoadTimes(page, url) {
    await page.goto(url, { waitUntil: 'load', timeout: 300000 });
    return page.evaluate(() => new Promise(resolve => {
        const done = paint => {
            const nav = performance.getEntriesByType('navigation')[0];
            resolve({
                load: nav.loadEventEnd - nav.startTime,
                domContentLoaded: nav.domContentLoadedEventEnd - nav.startTime,
                firstContentfulPaint: paint ? paint.startTime : null,
            });
        };
        // The first contentful paint may be reported after the load event.
        new PerformanceObserver(list => {
            const paint = list.getEntriesByName('first-contentful-paint')[0];
            if (paint) done(paint);
        }).observe({ type: 'paint', buffered: true });
        setTimeout(() => done(null), 10000);
    }));
}

async function CheckFilter(page, shown, filter) {
    const wantTexts = shown.texts.filter(t => t.toLowerCase().includes(filter.toLowerCase()));
    const started = Date.now();
    await page.type('#filter', filter);
    const typedMs = Date.now() - started;
    await RevealAll(page);
    const visible = await page.evaluate(ShownTexts);
    let wrong = visible.length === wantTexts.length ? -1 : Math.min(visible.length, wantTexts.length);
    for (let i = 0; wrong < 0 && i < visible.length; i++) if (visible[i] !== wantTexts[i]) wrong = i;
    const expected = wantTexts.length;
    Check(wrong < 0,
        `filter "${filter}" shows exactly the ${expected} of ${shown.texts.length} entries holding it` +
        (wrong >= 0 ? ` (${visible.length} shown, first wrong entry ${wrong + 1})` : ''));
    if (expected < shown.texts.length) {
        Check(visible.length < shown.texts.length, 'the filter narrows the list');
    }
    const said = await page.$eval('#shown', el => el.textContent);
    Check(new RegExp(`\\b${expected}\\b`).test(said), `the page says how many are shown ("${said}")`);
    // Emptying the box brings every entry back.
    await page.$eval('#filter', el => {
        el.value = '';
        el.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await RevealAll(page);
    const back = await page.evaluate(ShownTexts);
    Check(back.length === shown.texts.length, 'an empty filter shows every entry again');
    return { text: filter, matching: expected, typedMs };
}

async function CheckFollow(browser, options, shown) {
    let index = -1;
    if (/^\d+$/.test(options.follow)) {
        index = Number(options.follow) - 1;
    } else {
        index = shown.links.findIndex(href => href && decodeURI(href).includes(options.follow));
    }
    if (!Check(index >= 0 && index < shown.entries && shown.links[index],
        `entry ${options.follow} to follow exists`)) {
        return null;
    }
    const href = shown.links[index];
    const hash = href.indexOf('#:~:text=');
    if (!Check(href.startsWith('file:') && hash > 0,
        `entry ${index + 1}'s link is a file: URL with a text fragment (${href})`)) {
        return null;
    }
    const directives = TextDirectives(href);
    const first = directives[0];
    const text = first.text;
    const page = await browser.newPage();
    await page.setViewport({ width: options.width, height: options.followHeight || options.height });
    await page.goto(pathToFileURL(path.resolve(options.page)).href, { waitUntil: 'load' });
    // A click, as a reader's: the browser applies a text fragment only to a
    // navigation a user started.
    const link = await page.$(`#results > li:nth-child(${index + 1}) a`);
    await link.scrollIntoView();
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), link.click()]);
    Check(page.url() === href, `the click opened ${page.url()}`);
    // The fragment is scrolled to once the document is laid out: wait for it.
    let where = null;
    for (let waited = 0; waited <= 3000; waited += 100) {
        where = await page.evaluate(FindText, text, first.prefix, first.suffix);
        if (where && where.scrollY > 0 && where.top >= 0 && where.bottom <= where.height) break;
        await new Promise(resolve => setTimeout(resolve, 100));
    }
    if (!Check(where !== null, `the document holds "${text}"`)) {
        await page.close();
        return { text };
    }
    const inView = where.top >= 0 && where.bottom <= where.height;
    const below = where.bottom + where.scrollY > where.height;
    if (below) {
        Check(where.scrollY > 0 && inView,
            `the browser scrolled to "${text}" (scrollY ${where.scrollY}, match at ${Math.round(where.top)}` +
            ` of ${where.height} px)`);
    } else {
        console.log(`note "${text}" lies on the document's first screen: no scroll needed`);
        Check(inView, `"${text}" is in the viewport`);
    }
    const highlighted = directives.length > 1 ? await CheckHighlights(page, directives) : null;
    await page.close();
    return { entry: index + 1, text, scrollY: where.scrollY, matchTop: where.top, belowFirstScreen: below,
        matches: directives.length, highlighted };
}

// The order switch: each order holds the same entries, "path" by their
// paths, "title" by their titles (a leading article passed over), and the
// page's own order again at the end; all without a reload. The choice holds
// for the next page loaded (stored in the browser), which is then set back.
async function CheckOrder(browser, options, url, shown) {
    const page = await browser.newPage();
    await page.setViewport({ width: options.width, height: options.height });
    await page.goto(url, { waitUntil: 'load' });
    if (!await page.$('#order input[value="title"]')) {
        await page.close();
        console.log('note the page has no order switch');
        return null;
    }
    await page.evaluate(() => { window.__notReloaded = true; });
    const read = () => page.evaluate(() => [...document.querySelectorAll('#results > li')].map(li => ({
        text: li.textContent,
        title: (li.querySelector('a') || {}).textContent || '',
        path: (li.querySelector('.where') || {}).textContent || '',
    })));
    const initial = shown.texts;
    const same = list => JSON.stringify(list.map(e => e.text).sort()) === JSON.stringify([...initial].sort());
    const language = await page.evaluate(() => document.documentElement.lang || 'en');
    // Numbers as text, or as numbers where a collection aligns them (SMARTNUM).
    const collators = [false, true].map(numeric => new Intl.Collator(language, { sensitivity: 'base', numeric }));
    const sortTitle = t => t.replace(/^(the|a|an)\s+/i, '');
    const ordered = (list, key, compare) => list.every((e, i) => i === 0 || compare(key(list[i - 1]), key(e)) <= 0);
    const started = Date.now();
    await page.click('#order input[value="path"]');
    await RevealAll(page);
    const byPath = await read();
    Check(same(byPath) && ordered(byPath, e => e.path, (a, b) => (a < b ? -1 : a > b ? 1 : 0)),
        `the order switch orders the ${byPath.length} entries by path in place [${Date.now() - started} ms]`);
    await page.click('#order input[value="title"]');
    await RevealAll(page);
    const byTitle = await read();
    Check(same(byTitle) && collators.some(collator =>
        ordered(byTitle, e => sortTitle(e.title), (a, b) => collator.compare(a, b))),
        'the order switch orders the entries by title in place');
    const notReloaded = await page.evaluate(() => window.__notReloaded === true);
    Check(notReloaded, 'the order switch reorders without reloading the page');
    // The next page loaded keeps the choice where the browser can store it.
    const next = await browser.newPage();
    await next.setViewport({ width: options.width, height: options.height });
    await next.goto(url, { waitUntil: 'load' });
    const kept = await next.evaluate(() => {
        const box = document.querySelector('#order input[value="title"]');
        return box && box.checked;
    });
    await RevealAll(next);
    const nextOrder = await next.evaluate(() => [...document.querySelectorAll('#results > li')].map(li => li.textContent));
    Check(kept && JSON.stringify(nextOrder) === JSON.stringify(byTitle.map(e => e.text)),
        'the next page loaded keeps the order chosen');
    await next.close();
    const own = await page.evaluate(() => JSON.parse(document.getElementById('places').textContent).order);
    await page.click(`#order input[value="${own}"]`);
    await RevealAll(page);
    const back = await read();
    Check(JSON.stringify(back.map(e => e.text)) === JSON.stringify(initial),
        `the order switch brings the page's own order ("${own}") back`);
    await page.evaluate(() => { try { localStorage.removeItem('volscout.order'); } catch (e) {} });
    await page.close();
    return { entries: byPath.length };
}

async function CheckAxe(page, keep) {
    const require = createRequire(import.meta.url);
    const source = await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
    if (keep > 0) {
        const cut = await page.evaluate(keep => {
            const items = document.querySelectorAll('#results > li');
            for (let i = keep; i < items.length; i++) items[i].remove();
            return Math.max(0, items.length - keep);
        }, keep);
        if (cut > 0) console.log(`note axe-core checks the page with the list cut to its first ${keep} entries`);
    }
    await page.evaluate(source);
    const started = Date.now();
    const results = await page.evaluate(() => axe.run(document, {
        resultTypes: ['violations', 'incomplete'],
    }));
    const ms = Date.now() - started;
    const findings = [];
    for (const [kind, list] of [['violation', results.violations], ['needs review', results.incomplete]]) {
        for (const v of list) {
            findings.push({ kind, id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.length,
                targets: v.nodes.slice(0, 3).map(n => n.target.join(' ')) });
            console.log(`axe  ${kind}: ${v.id} (${v.impact || 'no impact'}) ${v.help}: ` +
                `${v.nodes.length} element(s), e.g. ${v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')}`);
        }
    }
    const grave = results.violations.filter(v => v.impact === 'serious' || v.impact === 'critical');
    Check(grave.length === 0, `axe-core ${results.testEngine.version}: no serious or critical violation` +
        (grave.length ? ` (${grave.map(v => v.id).join(', ')})` : '') + ` [${ms} ms]`);
    return { version: results.testEngine.version, ms, findings };
}

async function Main() {
    let options;
    try {
        options = ParseArgs(process.argv.slice(2));
    } catch (e) {
        console.error(`check-page: ${e.message}\n${Usage}`);
        return 2;
    }
    let size;
    try {
        size = (await stat(options.page)).size;
    } catch (e) {
        console.error(`check-page: cannot read ${options.page}: ${e.message}`);
        return 2;
    }
    const url = pathToFileURL(path.resolve(options.page)).href;
    const figures = { page: options.page, bytes: size };

    let browser;
    try {
        browser = await puppeteer.launch({
            executablePath: options.chromium,
            headless: true,
            protocolTimeout: 900000,
            args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu'],
        });
    } catch (e) {
        console.error(`check-page: cannot run ${options.chromium}: ${e.message}`);
        return 2;
    }
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: options.width, height: options.height });

        // Render times, each load in a fresh page.
        const runs = [];
        for (let i = 0; i < options.runs; i++) {
            const fresh = i === 0 ? page : await browser.newPage();
            if (i > 0) await fresh.setViewport({ width: options.width, height: options.height });
            runs.push(await LoadTimes(fresh, url));
            if (i > 0) await fresh.close();
        }
        figures.render = {
            runs: runs.length,
            firstContentfulPaintMs: Median(runs.map(r => r.firstContentfulPaint).filter(t => t !== null)),
            domContentLoadedMs: Median(runs.map(r => r.domContentLoaded)),
            loadMs: Median(runs.map(r => r.load)),
        };

        await RevealAll(page);
        const shown = await page.evaluate(ReadPage);
        figures.entries = shown.entries;
        figures.domNodes = shown.domNodes;
        console.log(`page ${options.page}: ${size} bytes, ${shown.entries} entries, ` +
            `${shown.domNodes} elements`);
        const fcp = figures.render.firstContentfulPaintMs;
        console.log(`time first contentful paint ${fcp === null ? 'never' : Math.round(fcp) + ' ms'}, ` +
            `DOMContentLoaded ${Math.round(figures.render.domContentLoadedMs)} ms, ` +
            `load ${Math.round(figures.render.loadMs)} ms (median of ${runs.length})`);
        Check(fcp !== null, 'the browser painted the page');
        Check(shown.heading !== null, `the page has a heading (${shown.heading})`);
        Check(shown.count === shown.entries,
            `the heading counts ${shown.count} documents and the list holds ${shown.entries}`);
        Check(shown.titleText.includes(`(${shown.entries})`),
            `the title "${shown.titleText}" holds the count`);

        if (options.screenshot) {
            await page.screenshot({ path: options.screenshot, type: 'png' });
            console.log(`shot ${options.screenshot}`);
        }

        const boxShown = await page.evaluate(() => {
            const box = document.getElementById('filter-box');
            return Boolean(box && document.getElementById('filter') &&
                document.getElementById('shown') && box.checkVisibility());
        });
        Check(boxShown, 'the filter box (#filter-box with #filter and #shown) shows where script runs');
        if (shown.entries > 0 && boxShown) {
            let filter = options.filter;
            if (filter === null) {
                // A word of the first title: narrows the list where titles differ.
                const words = shown.titles[0].split(/[^\p{L}\p{N}]+/u).filter(w => w.length >= 3);
                filter = words.sort((a, b) => b.length - a.length)[0] || shown.titles[0];
            }
            figures.filter = await CheckFilter(page, shown, filter);
        }

        if (shown.entries > 0 && boxShown) figures.order = await CheckOrder(browser, options, url, shown);

        // Last on this page: it may cut the list short.
        if (options.axe) figures.axe = await CheckAxe(page, options.axeEntries);
        await page.close();

        // Without script: every entry on show, no filter box.
        const plain = await browser.newPage();
        await plain.setJavaScriptEnabled(false);
        await plain.setViewport({ width: options.width, height: options.height });
        await plain.goto(url, { waitUntil: 'load', timeout: 300000 });
        const plainShown = await plain.evaluate(ShownEntries);
        Check(plainShown.length === shown.entries && plainShown.every(Boolean),
            'without script every entry shows');
        Check(await plain.evaluate(() => {
            const box = document.getElementById('filter-box');
            return !box || !box.checkVisibility();
        }), 'without script the filter box is hidden');
        await plain.close();

        if (shown.entries > 0) figures.follow = await CheckFollow(browser, options, shown);
    } finally {
        await browser.close();
    }

    figures.failures = failures;
    if (options.json) await writeFile(options.json, JSON.stringify(figures, null, 2) + '\n');
    console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
    return failures.length ? 1 : 0;
}

Main().then(code => process.exit(code), e => {
    console.error(`check-page: ${e.stack || e}`);
    process.exit(2);
});
