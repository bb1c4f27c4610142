// The page in a real browser: headless Chromium (Debian's), driven by playwright-core,
// loads the game from `scripts/web --serve` in a window of another shape than the game's,
// and sees the home screen drawn in a 16:9 area with bars; a tap on the home screen opens
// the sound; on a fresh profile level 3 is locked; level 2 played from its solution as
// mouse events (after level 1, so that it opens the next) is passed and its records reach
// IndexedDB; after a reload level 3 opens.
// Exits 77 (skipped) with one line when there is no browser build, Chromium or
// playwright-core.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');
const res = path.join(root, 'res');
const SKIPPED = 77;
const DESIGN = {width: 1136, height: 640};

function skip(why) {
  console.log(`BrowserTest skipped: ${why}`);
  process.exit(SKIPPED);
}

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch (e) {
      // not in this folder
    }
  }
  return null;
}

let chromium;
try {
  ({chromium} = require('playwright-core'));
} catch (e) {
  skip('playwright-core is not installed (scripts/test installs it)');
}
const browserPath = onPath('chromium');
if (!browserPath) skip('chromium is not installed');
if (!fs.existsSync(path.join(root, 'build-web', 'index.html'))) skip('no browser build (scripts/web)');

// Where a named node of a shipped interface file stands, in design pixels.
function placeOf(file, name) {
  const text = fs.readFileSync(path.join(res, file), 'utf8');
  const m = new RegExp(`<node [^>]*name="${name}"[^>]*>`).exec(text);
  if (!m) throw new Error(`${file} has no node ${name}`);
  return {x: Number(/ x="([^"]+)"/.exec(m[0])[1]), y: Number(/ y="([^"]+)"/.exec(m[0])[1])};
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
    s.on('error', reject);
  });
}

// scripts/web --serve: it checks the build (up to date after scripts/web) and serves it.
function serve(port) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(root, 'scripts', 'web'), ['--serve', String(port)],
                        {stdio: ['ignore', 'pipe', 'pipe'], detached: true});
    let output = '';
    const timer = setTimeout(() => reject(new Error(`no server after 300 s:\n${output}`)), 300000);
    const seen = (chunk) => {
      output += chunk;
      if (/serving .* on http:\/\/127\.0\.0\.1:/.test(output)) {
        clearTimeout(timer);
        resolve(child);
      }
    };
    child.stdout.on('data', seen);
    child.stderr.on('data', seen);
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`scripts/web --serve exited (${code}):\n${output}`));
    });
  });
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log(`ok: ${what}`);
}

async function main() {
  const port = await freePort();
  const server = await serve(port);
  server.removeAllListeners('exit');
  const base = `http://127.0.0.1:${port}/`;
  const browser = await chromium.launch({
    executablePath: browserPath,
    headless: true,
    // WebGL without a GPU: Chromium's software renderer.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    // A 16:10 window: the game keeps 16:9, with bars above and below.
    const context = await browser.newContext({viewport: {width: 1280, height: 800}, hasTouch: true});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
    });

    const open = async (query) => {
      await page.goto(base + query);
      await page.waitForFunction(() => document.getElementById('loading').style.display === 'none',
                                 null, {timeout: 120000});
    };
    const gameTime = () => page.evaluate(() => Module._citrus_game_time());
    const waitGameTime = (t) =>
        page.waitForFunction((t) => Module._citrus_game_time() >= t, t, {timeout: 60000, polling: 5});
    const trace = async () => {
      const text = await page.evaluate(() => Module.FS.readFile('/trace.jsonl', {encoding: 'utf8'}));
      return text.split('\n').filter((l) => l).map((l) => JSON.parse(l));
    };
    const waitTrace = async (pred, seconds, what) => {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        if ((await trace()).some(pred)) return;
        if (Date.now() > end) {
          const last = (await trace()).filter((e) => e.ev !== 'sound').slice(-12);
          throw new Error(`${what}: not in the trace after ${seconds} s; it ends with\n` +
                          last.map((e) => JSON.stringify(e)).join('\n'));
        }
        await page.waitForTimeout(100);
      }
    };
    // Where the design area is drawn: the canvas fills the page and the game fits the
    // design area in it, centred.
    const canvasBox = async () => {
      const c = await page.locator('#canvas').boundingBox();
      const scale = Math.min(c.width / DESIGN.width, c.height / DESIGN.height);
      const width = DESIGN.width * scale, height = DESIGN.height * scale;
      return {x: c.x + (c.width - width) / 2, y: c.y + (c.height - height) / 2, width, height,
              canvas: c};
    };
    // A design point (origin bottom left) on the page.
    const toPage = (box, p) => ({
      x: box.x + (p.x * box.width) / DESIGN.width,
      y: box.y + ((DESIGN.height - p.y) * box.height) / DESIGN.height,
    });

    // The home screen, drawn.
    await open('?trace=/trace.jsonl');
    await waitGameTime(1.0);
    const box = await canvasBox();
    check(box.canvas.width === 1280 && box.canvas.height === 800,
          `the canvas fills the window (${box.canvas.width} x ${box.canvas.height})`);
    const shot = (await page.screenshot()).toString('base64');
    const stats = await page.evaluate(async ({shot, box}) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + shot;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = (x, y) => g.getImageData(x, y, 1, 1).data;
      const colours = new Set();
      let lit = 0, n = 0;
      for (let y = Math.ceil(box.y) + 2; y < box.y + box.height - 2; y += 7)
        for (let x = 2; x < box.width - 2; x += 7) {
          const d = px(x, y);
          colours.add((d[0] >> 3) << 10 | (d[1] >> 3) << 5 | (d[2] >> 3));
          if (d[0] + d[1] + d[2] > 60) lit++;
          n++;
        }
      const bar = [px(640, 2), px(640, Math.floor(box.y) - 2), px(5, c.height - 3)];
      return {colours: colours.size, lit: lit / n, barsDark: bar.every((d) => d[0] + d[1] + d[2] < 30)};
    }, {shot, box});
    check(stats.colours > 100 && stats.lit > 0.8,
          `the home screen is drawn (${stats.colours} colours, ${(stats.lit * 100).toFixed(0)}% lit)`);
    check(stats.barsDark, 'the bars above and below the game are black');

    // A tap (touch) on Play: the first gesture opens the sound, the selection screen comes.
    check(await page.evaluate(() => typeof Module.SDL2 === 'undefined'), 'no sound before a gesture');
    await page.touchscreen.tap(...Object.values(toPage(box, placeOf('Game/HomeScene/HomeScene.csb', 'btnPlay'))));
    await waitTrace((e) => e.ev === 'scene' && e.scene === 'SelectScene', 20, 'the selection screen');
    check(true, 'a touch on Play opens the selection screen');
    // SDL's sound device: a running audio context feeding a processing node.
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                     Module.SDL2.audioContext.state === 'running' &&
                                     Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode,
                               null, {timeout: 10000});
    check(true, 'the first tap started the sound');

    // The page losing the focus pauses the game, as the desktop window does.
    check(!(await page.evaluate(() => Module._citrus_paused())), 'the game runs with the focus');
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await page.waitForFunction(() => Module._citrus_paused(), null, {timeout: 10000});
    check(true, 'the tab losing the focus pauses the game');
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await page.waitForFunction(() => !Module._citrus_paused(), null, {timeout: 10000});
    check(true, 'the focus back lets it go on');

    // On a fresh profile, level 3 is locked: a click on it starts nothing (once the
    // screen has come in: the same click opens it at the end).
    const level3 = toPage(box, placeOf('Game/SelectScene/FrontNode.csb', 'LevelSptN_3'));
    await waitGameTime((await gameTime()) + 1.0);
    await page.mouse.click(level3.x, level3.y);
    await waitGameTime((await gameTime()) + 1.5);
    check(!(await trace()).some((e) => e.ev === 'scene' && e.scene === 'GameScene'),
          'level 3 is locked on a fresh profile');

    // Levels 1 and 2 from their solutions, as mouse events at their game times: the pass
    // of the highest open level opens the next.
    const playSolution = async (level) => {
      await open(`?level=${level}&trace=/trace.jsonl`);
      const solution = fs.readFileSync(path.join(res, 'solutions', `Level_${level}.txt`), 'utf8')
                           .split('\n').map((l) => l.replace(/#.*/, '').trim()).filter((l) => l);
      const playBox = await canvasBox();
      // An event done late (a busy machine, a button pressed once it stands) moves the
      // ones after it by as much: the replay keeps its spacing, as a player's hand would.
      let late = 0;
      for (const line of solution) {
        const [t, verb, ...rest] = line.split(/\s+/);
        await waitGameTime(Number(t) + late);
        if (verb === 'button') {
          // Where the game has the button, found as the headless runner finds it; a button
          // still sliding in is pressed once it stands, since a click takes a few frames.
          const place = () => page.evaluate((name) => ({
            x: Module.ccall('citrus_button_x', 'number', ['string'], [name]),
            y: Module.ccall('citrus_button_y', 'number', ['string'], [name]),
          }), rest[0]);
          let at = await place();
          for (let i = 0; i < 60; ++i) {
            await page.waitForTimeout(50);
            const now = await place();
            if (now.x === at.x && now.y === at.y) break;
            at = now;
          }
          if (Number.isNaN(at.x)) throw new Error(`Level_${level}.txt: "${line}": no such button`);
          const p = toPage(playBox, at);
          await page.mouse.click(p.x, p.y);
          late = Math.max(late, (await gameTime()) - Number(t));
          continue;
        }
        if (!['down', 'move', 'up', 'tap'].includes(verb))
          throw new Error(`Level_${level}.txt: "${line}": only pointer events can be played here`);
        const p = toPage(playBox, {x: Number(rest[0]), y: Number(rest[1])});
        if (verb === 'down') {
          await page.mouse.move(p.x, p.y);
          await page.mouse.down();
        } else if (verb === 'move') {
          await page.mouse.move(p.x, p.y, {steps: 4});
        } else if (verb === 'up') {
          await page.mouse.move(p.x, p.y);
          await page.mouse.up();
        } else {
          await page.mouse.click(p.x, p.y);
        }
        late = Math.max(late, (await gameTime()) - Number(t));
      }
      await waitTrace((e) => e.ev === 'post' && e.name === 'SetLevelMessage', 60,
                      `the pass of level ${level}`);
      check(true, `level ${level} is passed from its solution played with the mouse`);
    };
    await playSolution(1);
    await playSolution(2);
    await page.waitForFunction(() => Module.citrusRecordsSaved > 0 && !Module.citrusRecordsPending(),
                               null, {timeout: 20000});
    check(true, 'the records are saved in IndexedDB');

    // After a reload, level 3 is open.
    await open('?trace=/trace.jsonl');
    await page.mouse.click(...Object.values(toPage(box, placeOf('Game/HomeScene/HomeScene.csb', 'btnPlay'))));
    await waitTrace((e) => e.ev === 'scene' && e.scene === 'SelectScene', 20, 'the selection screen');
    // A click on a slow machine may come while the screen still comes in: a few tries.
    const level3Started = (e) => e.ev === 'scene' && e.scene === 'GameScene' && e.level === 3;
    for (let i = 0; i < 5 && !(await trace()).some(level3Started); ++i) {
      await waitGameTime((await gameTime()) + 1.0);
      await page.mouse.click(level3.x, level3.y);
      await waitGameTime((await gameTime()) + 1.0);
    }
    await waitTrace(level3Started, 20, 'level 3 after the reload');
    check(true, 'after a reload level 3 is unlocked and starts');
    check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    await browser.close();
    process.kill(-server.pid, 'SIGTERM');
  }
}

main().then(() => console.log('BrowserTest passed'), (e) => {
  console.error(`BrowserTest failed: ${e.stack || e}`);
  process.exit(1);
});
