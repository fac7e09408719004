// Checks the built guide in Debian's headless Chromium, twice: opened from
// its files (file://, as installed) and served from this machine. Every page
// is loaded; every link, script, style sheet and picture it names must be a
// file of the site (a fragment must name an id of its page, and no link may
// name a folder, which file:// shows as a listing); code must be coloured by
// Pygments; search must find a call of the reference; and no request may
// leave the site. Any failure is one line, and the exit code is 1.
//
// usage: node check-site.js SITE_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const site = path.resolve(process.argv[2] || '');
if (!process.argv[2] || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node check-site.js SITE_DIR (a built guide with index.html)');
  process.exit(2);
}
const failures = [];
const fail = (text) => failures.push(text);

function pagesOf(dir) {
  const found = [];
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) found.push(...pagesOf(full));
    else if (entry.name.endsWith('.html')) found.push(path.relative(site, full));
  }
  return found.sort();
}

// The ids of a page, read from its file, for checking fragments.
const idCache = new Map();
function idsOf(file) {
  if (!idCache.has(file)) {
    const text = fs.readFileSync(file, 'utf8');
    idCache.set(file, new Set([...text.matchAll(/\sid="([^"]+)"/g)].map((m) => m[1])));
  }
  return idCache.get(file);
}

// A small server for the site, on a port the system picks.
function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
    '.svg': 'image/svg+xml', '.json': 'application/json', '.woff': 'font/woff', '.woff2': 'font/woff2',
    '.ttf': 'font/ttf', '.eot': 'application/vnd.ms-fontobject', '.ico': 'image/x-icon', '.txt': 'text/plain'};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = path.join(site, name);
    if (!file.startsWith(site)) file = site;
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function checkPage(browser, base, rel, mode) {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith(base) || url.startsWith('data:')) {
      request.continue();
    } else {
      fail(`${mode} ${rel}: a request leaves the site: ${url}`);
      request.abort();
    }
  });
  page.on('pageerror', (error) => fail(`${mode} ${rel}: script error: ${error.message}`));
  const response = await page.goto(base + rel.split(path.sep).join('/'), {waitUntil: 'load'});
  if (mode === 'served' && (!response || !response.ok())) fail(`${mode} ${rel}: not served`);

  // Every address the page names, resolved by the browser itself.
  const targets = await page.evaluate(() => {
    const names = [];
    for (const [selector, attribute] of [['a[href]', 'href'], ['link[href]', 'href'], ['script[src]', 'src'],
      ['img[src]', 'src']]) {
      for (const element of document.querySelectorAll(selector)) {
        names.push({raw: element.getAttribute(attribute), url: element[attribute]});
      }
    }
    return names;
  });
  for (const {raw, url} of targets) {
    if (!url.startsWith(base)) {
      // Links out of the guide are allowed as links (they fetch nothing until
      // clicked); resources from outside were caught as requests above.
      if (!/^(https?:|mailto:)/.test(url)) fail(`${mode} ${rel}: odd address ${raw}`);
      continue;
    }
    const target = new URL(url);
    const name = decodeURIComponent(target.pathname.slice(new URL(base).pathname.length));
    const file = path.join(site, name);
    if (name === '' || name.endsWith('/') || (fs.existsSync(file) && fs.statSync(file).isDirectory())) {
      fail(`${mode} ${rel}: "${raw}" names a folder, which opens a listing from files`);
    } else if (!fs.existsSync(file)) {
      fail(`${mode} ${rel}: "${raw}" names a file the site lacks`);
    } else if (target.hash.length > 1 && file.endsWith('.html') &&
               !idsOf(file).has(decodeURIComponent(target.hash.slice(1)))) {
      fail(`${mode} ${rel}: "${raw}" names a place its page lacks`);
    }
  }

  // Code blocks: coloured by Pygments, with its style sheet applied.
  const code = await page.evaluate(() => {
    const blocks = [...document.querySelectorAll('div.highlight.language-cpp pre')];
    const languages = [...document.querySelectorAll('div.highlight')].map((d) => d.className);
    const plain = blocks.filter((b) => !b.querySelector('span[class]')).length;
    const keyword = document.querySelector('div.highlight .k, div.highlight .kt');
    const coloured = keyword && getComputedStyle(keyword).color !== getComputedStyle(keyword.closest('pre')).color;
    return {blocks: blocks.length, languages, plain, keyword: !!keyword, coloured: !!coloured,
      hljs: !!document.querySelector('.hljs')};
  });
  const cppBlocks = code.languages.filter((c) => c.includes('language-cpp')).length;
  if (cppBlocks && code.plain) fail(`${mode} ${rel}: ${code.plain} code blocks without Pygments' colours`);
  if (cppBlocks && !code.coloured) fail(`${mode} ${rel}: C++ keywords are not coloured (pygments.css missing?)`);
  if (code.hljs) fail(`${mode} ${rel}: highlighted by highlight.js, not at build time`);
  await page.close();
  return cppBlocks;
}

async function checkSearch(browser, base, mode) {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => (request.url().startsWith(base) ? request.continue() : request.abort()));
  await page.goto(base + 'index.html', {waitUntil: 'load'});
  try {
    await page.waitForSelector('#mkdocs-search-query[data-ready="yes"]', {timeout: 10000});
  } catch (e) {
    const placeholder = await page.$eval('#mkdocs-search-query', (i) => i.placeholder);
    fail(`${mode}: search did not start (the box says "${placeholder}")`);
    await page.close();
    return;
  }
  await page.evaluate(() => {
    const input = document.getElementById('mkdocs-search-query');
    input.value = 'TextWinSetVisible';
    input.dispatchEvent(new KeyboardEvent('keyup'));
  });
  const hits = await page.$$eval('#mkdocs-search-results a', (links) => links.map((a) => a.getAttribute('href')));
  if (!hits.some((h) => h.includes('reference.html'))) fail(`${mode}: search for TextWinSetVisible finds no reference entry`);
  await page.close();
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'guide-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run',
      '--disable-component-update', '--disable-default-apps', '--disable-sync',
      // Nothing the browser itself might fetch can reach a name server either.
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
  });
  const server = await serve();
  const pages = pagesOf(site);
  let coloured = 0;
  try {
    for (const [mode, base] of [['file', 'file://' + site + '/'],
      ['served', `http://127.0.0.1:${server.address().port}/`]]) {
      for (const rel of pages) coloured += await checkPage(browser, base, rel, mode);
      await checkSearch(browser, base, mode);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  if (!coloured) fail('no page has a C++ code block, so the colouring was not checked');
  for (const line of failures) console.error('guide check: ' + line);
  if (failures.length) process.exit(1);
  console.log(`guide check: ${pages.length} pages, from files and served: links resolve, ` +
    `${coloured / 2} C++ blocks coloured, search works, no request left the machine`);
})().catch((error) => {
  console.error('guide check: ' + error.message);
  process.exit(1);
});
