// The browser test of the web build: headless Chromium plays the built page
// (build-web/) from a loopback server with touch, the way a phone does.
//
//   node tests/web/run.mjs [--page DIR] [--update]   (--update rewrites the stored picture)
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launchChromium, phone } from './page.mjs';
import { PNG } from 'pngjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const pageDir = path.resolve(option('--page', path.join(here, '../../build-web')));
const update = args.includes('--update');
const expectedPicture = path.join(here, 'expected/board-390x844.png');
const shotsDir = option('--shots', '');

let failures = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function expect(condition, message) { if (!condition) throw new Error(message); }

async function openPhone(browser, url, initScript) {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const lines = [];
  page.on('console', (m) => { lines.push(m.text()); if (process.env.WEB_TEST_LOG) console.log('     page:', m.text()); });
  await page.goto(url);
  return { context, page, errors, lines };
}

// A page whose script stops answering fails the check instead of hanging the run.
const probe = (page) => Promise.race([
  page.evaluate(() => window.hexvale.probe()),
  new Promise((_, reject) => setTimeout(() => reject(new Error('the page stopped answering')), 10000)),
]);
const placedOf = (summary) => Number(/placed=(\d+)/.exec(summary || '')?.[1] ?? -1);

async function waitFor(page, test, what, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const state = await probe(page);
    if (test(state)) return state;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state).slice(0, 300)}`);
    await page.waitForTimeout(50);
  }
}

// A tap through the DevTools touch events, as a finger gives it.
async function tap(cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await new Promise((r) => setTimeout(r, 60));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Taps the first free cell the game offers, then the place button; returns the cell.
async function placeOneTile(page, cdp) {
  const before = await waitFor(page, (s) => s.ready && s.cells?.length > 0, 'free cells');
  const placedBefore = placedOf(before.summary);
  const inside = before.cells.filter((c) => c.x > 40 && c.x < phone.width - 40 && c.y > 160 && c.y < phone.height - 320);
  expect(inside.length > 0, 'no free cell on screen');
  const target = inside[0];
  await tap(cdp, target.x, target.y);
  const shown = await waitFor(page, (s) => s.placeButton, 'the place button');
  await page.waitForTimeout(300);  // it grows in
  const button = (await probe(page)).placeButton || shown.placeButton;
  await tap(cdp, button.x, button.y);
  const after = await waitFor(page, (s) => placedOf(s.summary) === placedBefore + 1, 'the placement');
  return { cell: target.cell, summary: after.summary };
}

function comparePictures(actual, expected) {
  const a = PNG.sync.read(actual), b = PNG.sync.read(expected);
  if (a.width !== b.width || a.height !== b.height) return { far: 1, mean: 255 };
  let far = 0, total = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
      Math.abs(a.data[i + 2] - b.data[i + 2]));
    total += d;
    if (d > 48) far++;
  }
  const pixels = a.width * a.height;
  return { far: far / pixels, mean: total / pixels };
}

// The whole run has a time limit, so a stuck browser never holds up the tests.
setTimeout(() => { console.log('web test: FAIL, no end within 5 minutes'); process.exit(1); }, 300000).unref();

const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium();

try {
  expect(existsSync(path.join(pageDir, 'index.html')), `no page at ${pageDir}: run make web`);
  const game = await openPhone(browser, `${base}?seed=7&skip-tutorial`);
  const { page } = game;
  const cdp = await game.context.newCDPSession(page);
  let placed;

  await check('the page loads, taps pass the loading screen, and a tap on a cell and the place button place a tile', async () => {
    await tap(cdp, phone.width / 2, phone.height / 2);  // on the loading screen: nothing may break
    await waitFor(page, (s) => s.ready, 'the board');
    placed = await placeOneTile(page, cdp);
    expect(game.lines.some((l) => /^frames=\d+ placed=\d+ queue=\d+ score=\d+$/.test(l)), 'no summary line in the console');
    // Browsers allow sound after a touch: by now the music and the placement have started voices.
    const sound = await page.evaluate(() => ({ state: Module.hexvaleAudio?.context?.state, started: Module.hexvaleAudio?.started }));
    expect(sound.state === 'running' && sound.started > 0, `no sound after the touches: ${JSON.stringify(sound)}`);
  });

  await check('a tab hidden during a turn loses focus, saves, and plays on when shown', async () => {
    const state = await waitFor(page, (s) => s.ready && s.cells?.length > 0, 'free cells');
    const cell = state.cells.find((c) => c.x > 40 && c.x < phone.width - 40 && c.y > 160 && c.y < phone.height - 320);
    await tap(cdp, cell.x, cell.y);
    await waitFor(page, (s) => s.placeButton, 'the place button');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: cell.x, y: cell.y, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });  // a turn starts
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    const saved = await page.evaluate(() => Module.FS.readFile('/data/SaveFile.brenvo', { encoding: 'utf8' }).length);
    expect(saved > 0, 'no save file');
    await setHidden(false);
    await page.waitForTimeout(400);
    const before = placedOf((await probe(page)).summary);
    const button = (await waitFor(page, (s) => s.placeButton, 'the place button again')).placeButton;
    await tap(cdp, button.x, button.y);
    await waitFor(page, (s) => placedOf(s.summary) === before + 1, 'the placement after the tab came back');
    placed = { cell: cell.cell, summary: (await probe(page)).summary };
  });

  await check('a two-finger pinch zooms, and so does the mouse wheel', async () => {
    const before = (await probe(page)).cellSpan;
    const cx = phone.width / 2, cy = phone.height / 2 - 60;
    const fingers = (spread) => [{ x: cx - spread, y: cy, id: 1 }, { x: cx + spread, y: cy, id: 2 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
    for (let spread = 45; spread <= 150; spread += 5) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(spread) });
      await page.waitForTimeout(20);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(400);
    const after = (await probe(page)).cellSpan;
    expect(Math.abs(after - before) > 2, `the cell span stayed ${before} -> ${after} px`);
    // Back out again, so the picture below shows the usual view.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(150) });
    for (let spread = 145; spread >= 40; spread -= 5) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(spread) });
      await page.waitForTimeout(20);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(400);
    // A desktop mouse's wheel zooms the same way: up in, down out.
    const beforeWheel = (await probe(page)).cellSpan;
    await page.mouse.move(cx, cy);
    for (let i = 0; i < 3; i++) await page.mouse.wheel(0, -100);
    await page.waitForTimeout(500);  // the wheel's pinch lifts after a quiet moment
    const wheeled = (await probe(page)).cellSpan;
    expect(wheeled - beforeWheel > 2, `the wheel did not zoom in: ${beforeWheel} -> ${wheeled} px`);
    for (let i = 0; i < 3; i++) await page.mouse.wheel(0, 100);
    await page.waitForTimeout(500);
  });

  await check('reloading the page restores the placed tile from IndexedDB', async () => {
    expect(placed, 'no tile was placed');
    await page.reload();
    const state = await waitFor(page, (s) => s.ready && s.tiles, 'the board after the reload');
    expect(state.persistent, 'the data folder is not persistent');
    expect(state.tiles.some(([x, y]) => x === placed.cell[0] && y === placed.cell[1]),
      `cell ${placed.cell} is empty after the reload`);
    expect(placedOf(state.summary) === placedOf(placed.summary), `placed ${state.summary} vs ${placed.summary}`);
  });

  await check('the board with a few tiles matches the stored picture', async () => {
    for (let i = 0; i < 2; i++) await placeOneTile(page, cdp);
    await page.waitForTimeout(1500);  // the placement feedback settles
    const shot = await page.screenshot();
    if (shotsDir) {
      await mkdir(shotsDir, { recursive: true });
      await writeFile(path.join(shotsDir, 'web-board-390x844.png'), shot);
    }
    if (update || !existsSync(expectedPicture)) {
      await mkdir(path.dirname(expectedPicture), { recursive: true });
      await writeFile(expectedPicture, shot);
      console.log(`     wrote ${expectedPicture}`);
      return;
    }
    const { far, mean } = comparePictures(shot, await readFile(expectedPicture));
    if (far > 0.03 || mean > 6) {
      await writeFile(expectedPicture + '.actual', shot);
      throw new Error(`${(far * 100).toFixed(2)} % of pixels differ, mean difference ${mean.toFixed(2)} (see ${expectedPicture}.actual;\n` +
        '     when the game\'s look changed on purpose: make web && node tests/web/run.mjs --update, then look at the picture)');
    }
  });

  await check('no console error on the way', async () => {
    expect(game.errors.length === 0, game.errors.join('\n'));
  });
  await game.context.close();

  await check('after one start online the page starts and plays with the network off, from its build\'s cache', async () => {
    const own = await serve(pageDir);  // a server of its own, shut down before the second start
    const app = await openPhone(browser, `http://127.0.0.1:${own.address().port}/index.html?seed=11&skip-tutorial`);
    try {
      await app.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null,
        { timeout: 20000 });
      const kept = await app.page.evaluate(async () => {
        const names = await caches.keys();
        const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
        return { names, files };
      });
      expect(kept.names.length === 1 && /^hexvale-[0-9a-f]{16}$/.test(kept.names[0]), `caches ${kept.names}`);
      for (const file of ['/index.html', '/index.js', '/index.wasm', '/index.data'])
        expect(kept.files.includes(file), `${file} is not kept: ${kept.files}`);
      await waitFor(app.page, (s) => s.ready, 'the board online');
      own.closeAllConnections?.();
      await new Promise((resolve) => own.close(resolve));
      await app.context.setOffline(true);
      await app.page.reload();
      const cdp = await app.context.newCDPSession(app.page);
      await waitFor(app.page, (s) => s.ready, 'the board offline');
      await placeOneTile(app.page, cdp);
      expect(app.errors.length === 0, app.errors.join('\n'));
    } finally {
      await app.context.close();
    }
  });

  await check('the page speaks the browser\'s language: English for en-US, Chinese for zh-CN', async () => {
    for (const [locale, tag, prefix] of [['en-US', 'en', 'Level '], ['zh-CN', 'zh-CN', '关卡 ']]) {
      const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true, locale });
      try {
        const page = await context.newPage();
        await page.goto(`${base}?seed=3&skip-tutorial`);
        const state = await waitFor(page, (s) => s.ready && s.levelLabel, 'the board');
        expect(state.language === tag, `${locale} shows ${state.language}`);
        expect(state.levelLabel.startsWith(prefix), `${locale}: the level label reads "${state.levelLabel}"`);
      } finally {
        await context.close();
      }
    }
  });

  await check('advertisements show in the page: the banner, an interstitial closed by a tap, and the bot closes them too', async () => {
    const ads = await openPhone(browser, `${base}?seed=5&skip-tutorial`);
    const cdp3 = await ads.context.newCDPSession(ads.page);
    const banner = await waitFor(ads.page, (s) => s.ready && s.ad?.banner, 'the banner');
    expect(!banner.ad.covering, 'an advertisement covers the board at the start');
    // The studio's remote values in the data folder: an interstitial due after `seconds` of play
    // (10 s is the shortest the game takes).
    const interstitialEvery = (seconds) => ads.page.evaluate((t) => new Promise((resolve, reject) => {
      Module.FS.writeFile('/data/remote_config.json', JSON.stringify({ mt_inter_ad_trigger_time: t, mt_delay_ads_init_duration: 0 }));
      Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
    }), seconds);
    const impressions = () => ads.page.evaluate(() =>
      Module.FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }).split('\n').filter((l) => l.includes('"inter_ad_impression"')).length);
    await interstitialEvery(10);
    await ads.page.reload();
    // Due after 10 s of play, it waits for a break: the next placement, once its score has shown.
    await ads.page.waitForTimeout(12000);
    await placeOneTile(ads.page, cdp3);
    await waitFor(ads.page, (s) => s.ad?.covering && s.ad.showing === 'interstitial', 'the interstitial');
    const closable = await waitFor(ads.page, (s) => s.ad?.close, 'its close button');
    if (shotsDir) await writeFile(path.join(shotsDir, 'web-interstitial-390x844.png'), await ads.page.screenshot());
    await tap(cdp3, closable.ad.close.x, closable.ad.close.y);
    await waitFor(ads.page, (s) => !s.ad?.covering, 'the interstitial to close on the tap', 5000);
    const seen = await impressions();
    expect(seen >= 1, 'no "inter_ad_impression" in the analytics log');
    // The bot closes an interstitial by touch and places a tile after it (the board takes no finger under one).
    await interstitialEvery(10);
    await ads.page.goto(`${base}?seed=5&skip-tutorial&bot=12`);
    await waitFor(ads.page, (s) => s.ready, 'the board for the bot');
    for (const until = Date.now() + 30000; (await impressions()) <= seen;) {
      expect(Date.now() < until, 'no interstitial came while the bot played');
      await ads.page.waitForTimeout(100);
    }
    const placedUnder = placedOf((await waitFor(ads.page, (s) => s.ad?.covering, 'the bot\'s interstitial')).summary);
    await waitFor(ads.page, (s) => placedOf(s.summary) > placedUnder, 'the bot placing a tile after the interstitial', 20000);
    expect(ads.errors.length === 0, ads.errors.join('\n'));
    await ads.context.close();
  });

  await check('without WebGL2 the page shows one clear message', async () => {
    const blocked = await openPhone(browser, base, () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    });
    await blocked.page.waitForSelector('#fatal', { state: 'visible', timeout: 10000 });
    expect(/WebGL2/.test(await blocked.page.textContent('#fatal')), 'the message does not name WebGL2');
    await blocked.context.close();
  });

  await check('without IndexedDB the game plays and says once that nothing is saved', async () => {
    const privateMode = await openPhone(browser, `${base}?seed=3&skip-tutorial`, () => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } });
    });
    const cdp2 = await privateMode.context.newCDPSession(privateMode.page);
    await waitFor(privateMode.page, (s) => s.ready, 'the board');
    await placeOneTile(privateMode.page, cdp2);
    expect(await privateMode.page.isVisible('#notice'), 'no notice that saving is off');
    expect(privateMode.errors.length === 0, privateMode.errors.join('\n'));
    await privateMode.context.close();
  });
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `web test: ${failures} failed` : 'web test: all passed');
process.exit(failures ? 1 : 0);
