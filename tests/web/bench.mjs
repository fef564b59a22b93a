// Benchmarks of the web build, in one run beside the desktop build's:
//   download size (gzip), page load to the first frame and to the board
//   taking fingers, and the frame interval at 1,000 placed tiles against the
//   desktop window's on the same board and view (seed 1, the tutorial done,
//   the same 1,000 tiles, 390x844, every frame drawn), in a window on a
//   virtual X display (Xvfb).
//   node tests/web/bench.mjs [--page DIR] [--desktop build/bin/hexvale]
import { gzipSync } from 'node:zlib';
import { readFileSync, readdirSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { spawn, spawnSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launchChromium, phone } from './page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const pageDir = path.resolve(option('--page', path.join(here, '../../build-web')));
const desktop = option('--desktop', path.join(here, '../../build/bin/hexvale'));
const ratioTarget = 3;

// Download size: what a phone fetches, each file gzipped as a server would send it.
let raw = 0, gzip = 0;
for (const name of readdirSync(pageDir)) {
  if (!/\.(html|js|wasm|data|webmanifest|png)$/.test(name)) continue;
  const bytes = readFileSync(path.join(pageDir, name));
  raw += bytes.length;
  const packed = gzipSync(bytes, { level: 9 }).length;
  gzip += packed;
  console.log(`size ${name}: ${bytes.length} bytes, ${packed} gzip`);
}
console.log(`size total: ${(raw / 1048576).toFixed(2)} MB, gzip ${(gzip / 1048576).toFixed(2)} MB`);

const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Load: a fresh context each time (nothing cached, an empty IndexedDB).
const firstFrames = [], readies = [];
for (let i = 0; i < 5; i++) {
  const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(`${base}?seed=1&skip-tutorial`);
  await page.waitForFunction(() => window.hexvaleReadyMs, null, { timeout: 30000 });
  const marks = await page.evaluate(() => ({ first: window.hexvaleFirstFrameMs, ready: window.hexvaleReadyMs }));
  firstFrames.push(marks.first);
  readies.push(marks.ready);
  await context.close();
}
console.log(`load to first frame (loading screen drawn): median ${median(firstFrames).toFixed(0)} ms of ${firstFrames.map((x) => x.toFixed(0)).join(', ')}`);
console.log(`load to the board taking fingers: median ${median(readies).toFixed(0)} ms of ${readies.map((x) => x.toFixed(0)).join(', ')}`);

// What the page asks of WebGL per frame: draw calls, triangles, bytes uploaded.
function countWebGL() {
  const gl = WebGL2RenderingContext.prototype;
  const stats = (window.hexvaleGlStats = { draws: 0, triangles: 0, uploaded: 0 });
  const drawInstanced = gl.drawElementsInstanced, draw = gl.drawElements, upload = gl.bufferData, uploadPart = gl.bufferSubData;
  gl.drawElementsInstanced = function (mode, count, type, offset, instances) {
    stats.draws++; stats.triangles += (count / 3) * instances;
    return drawInstanced.call(this, mode, count, type, offset, instances);
  };
  gl.drawElements = function (mode, count, ...rest) { stats.draws++; stats.triangles += count / 3; return draw.call(this, mode, count, ...rest); };
  // WebGL2 calls pass (target, heap view, usage, offset, length): the length is what goes up.
  gl.bufferData = function (target, data, usage, offset, length) {
    stats.uploaded += length ?? data?.byteLength ?? 0;
    return upload.call(this, target, data, usage, ...[offset, length].filter((x) => x !== undefined));
  };
  gl.bufferSubData = function (target, at, data, offset, length) {
    stats.uploaded += length ?? data?.byteLength ?? 0;
    return uploadPart.call(this, target, at, data, ...[offset, length].filter((x) => x !== undefined));
  };
}

// Frame time with 1,000 tiles on the board, every frame drawn (a still
// picture is otherwise not drawn again, and the interval would say nothing).
let pageInterval = 0;
{
  const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
  await context.addInitScript(countWebGL);
  const page = await context.newPage();
  await page.goto(`${base}?seed=1&skip-tutorial&fill=1000&draw-every-frame`);
  await page.waitForFunction(() => window.hexvale.probe().ready, null, { timeout: 30000 });
  await page.waitForTimeout(3000);  // the placements' tweens settle
  const sample = () => page.evaluate(() => ({ ...window.hexvale.probe(), gl: { ...window.hexvaleGlStats } }));
  const before = await sample();
  await page.waitForTimeout(5000);
  const after = await sample();
  const frames = after.timing.frames - before.timing.frames;
  const work = (after.timing.workMs - before.timing.workMs) / frames;
  const interval = (after.timing.wallMs - before.timing.wallMs) / frames;
  pageInterval = interval;
  console.log(`chromium 1000 tiles (${/placed=(\d+)/.exec(after.summary)[1]} placed): frame work ${work.toFixed(2)} ms (game frame + render calls), frame interval ${interval.toFixed(2)} ms (${(1000 / interval).toFixed(1)} fps, software WebGL)`);
  const per = (key) => (after.gl[key] - before.gl[key]) / frames;
  console.log(`chromium 1000 tiles per frame: ${per('draws').toFixed(0)} draw calls, ${(per('triangles') / 1000).toFixed(0)}k triangles (target <= 60k), ${(per('uploaded') / 1024).toFixed(0)} KB uploaded`);
  await context.close();
}

// Left alone, the page draws nothing new once the quiet spell has passed,
// though its animation frames go on running the game.
{
  const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
  await context.addInitScript(countWebGL);
  const page = await context.newPage();
  await page.goto(`${base}?seed=1&skip-tutorial&fill=1000&ads=nofill`);
  await page.waitForFunction(() => window.hexvale.probe().ready, null, { timeout: 30000 });
  await page.waitForTimeout(15000);  // past the quiet spell (12 s without a touch)
  const sample = () => page.evaluate(() => ({ ...window.hexvale.probe(), gl: { ...window.hexvaleGlStats } }));
  const before = await sample();
  await page.waitForTimeout(5000);
  const after = await sample();
  const frames = after.timing.frames - before.timing.frames;
  const drawn = after.timing.drawn - before.timing.drawn;
  const draws = after.gl.draws - before.gl.draws;
  console.log(`chromium 1000 tiles left alone: ${drawn} of ${frames} game frames drawn over 5 s, ${draws} draw calls (target 0)`);
  await context.close();
}
await browser.close();
server.close();

// The desktop window on the same board, in the same view and size, every frame drawn.
function desktopWindowFrame() {
  if (!existsSync(desktop)) return { missing: `no ${desktop}; run make build first` };
  if (spawnSync('sh', ['-c', 'command -v Xvfb']).status !== 0) return { missing: 'no Xvfb (scripts/setup installs it)' };
  let display = 90;
  while (existsSync(`/tmp/.X11-unix/X${display}`) || existsSync(`/tmp/.X${display}-lock`)) display++;
  const xvfb = spawn('Xvfb', [`:${display}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  const data = mkdtempSync(path.join(os.tmpdir(), 'hexvale-page-bench-'));
  try {
    spawnSync('sleep', ['1']);
    const env = { ...process.env, DISPLAY: `:${display}`, SDL_AUDIODRIVER: 'dummy' };
    delete env.WAYLAND_DISPLAY;
    delete env.SDL_VIDEODRIVER;
    const run = spawnSync(desktop, ['--data-dir', data, '--seed', '1', '--skip-tutorial', '--fill', '1000', '--draw-every-frame',
      '--size', `${phone.width}x${phone.height}`, '--ads', 'nofill', '--frames', '720'], { env, encoding: 'utf8', timeout: 120000 });
    const log = existsSync(path.join(data, 'hexvale.log')) ? readFileSync(path.join(data, 'hexvale.log'), 'utf8') : '';
    const m = /window: frame interval ([\d.]+) ms, a frame's own time ([\d.]+) ms/.exec(log);
    if (!m) return { missing: `the desktop window gave no frame times (exit ${run.status}) ${run.stderr || ''}` };
    return { interval: Number(m[1]), own: Number(m[2]), placed: /placed=(\d+)/.exec(run.stdout)?.[1] };
  } finally {
    xvfb.kill();
    rmSync(data, { recursive: true, force: true });
  }
}

const window_ = desktopWindowFrame();
if (window_.missing) {
  console.log(`desktop window: ${window_.missing}`);
} else {
  console.log(`desktop window 1000 tiles (${window_.placed} placed, ${phone.width}x${phone.height}, software GL): frame interval ${window_.interval.toFixed(2)} ms, ` +
    `a frame's own time ${window_.own.toFixed(2)} ms (game frame, drawing and swap)`);
  // Both run paced to 60 frames a second; the window's own time is the
  // stricter of its two figures (it is not held to the pace).
  const byInterval = pageInterval / window_.interval, byOwn = pageInterval / window_.own;
  console.log(`page frame interval against the desktop window's frame at 1000 tiles: ${pageInterval.toFixed(1)} ms / ` +
    `${window_.interval.toFixed(1)} ms interval = ${byInterval.toFixed(2)}x, / ${window_.own.toFixed(1)} ms own time = ` +
    `${byOwn.toFixed(2)}x (target <= ${ratioTarget}x)${byOwn <= ratioTarget ? '' : '  MISSED'}`);
}
