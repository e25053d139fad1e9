// Lexivo as a desktop shows it once installed: the window's title bar as a window manager
// (openbox) draws it, and the application menu's entry (rofi's list of desktop entries) with
// its icon. The build is installed into a temporary prefix; nothing is installed system-wide.
// Run after tools/build, on an X display without a window manager (e.g. a fresh Xvfb):
//   node tools/look/desktop.mjs <folder>
import { execFileSync, spawn } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { waitFor } from '../../host/shell/tests/webdriver.mjs';
import { LOOKS } from './looks.mjs';
import { grabScreen, lexivoWindow, openRealisticWindow } from './realistic-window.mjs';

const [folder = '/tmp/lexivo-look'] = process.argv.slice(2);
const build = fileURLToPath(new URL('../../build', import.meta.url));
// Content kept under the title bar, so the bar is seen on the window it belongs to.
const CONTENT_BELOW_TITLE = 56;
await mkdir(folder, { recursive: true });

const prefix = await mkdtemp(join(tmpdir(), 'lexivo-prefix-'));
execFileSync('cmake', ['--install', build, '--prefix', prefix], { stdio: 'ignore' });
// Menus and icon lookups see the prefix as an installed package's files.
process.env.XDG_DATA_DIRS = `${join(prefix, 'share')}:${process.env.XDG_DATA_DIRS || '/usr/local/share:/usr/share'}`;

const xprop = (...args) => execFileSync('xprop', args, { encoding: 'utf8' });
const started = [];
const start = (command, args) => {
  const child = spawn(command, args, { stdio: 'ignore' });
  started.push(child);
  return child;
};

try {
  start('openbox', []);
  await waitFor(() => /window id/.test(xprop('-root', '_NET_SUPPORTING_WM_CHECK')), 'openbox');

  const { driver } = await openRealisticWindow(join(prefix, 'bin', 'lexivo'), LOOKS.navy);
  try {
    const window = lexivoWindow();
    const extents = await waitFor(() => xprop('-id', window.id, '_NET_FRAME_EXTENTS').match(/= (\d+), (\d+), (\d+), (\d+)/), 'the frame');
    const [left, right, top] = extents.slice(1, 4).map(Number);
    grabScreen(join(folder, 'title-bar.png'),
      { x: window.x - left, y: window.y - top, w: window.w + left + right, h: top + CONTENT_BELOW_TITLE });
  } finally {
    await driver.stop();
  }

  start('rofi', ['-show', 'drun', '-show-icons', '-filter', 'Lexivo', '-theme-str', 'window { width: 520px; } listview { lines: 3; } element-icon { size: 48px; }']);
  // rofi maps a small window first, then the menu at its size
  const menu = await waitFor(() => {
    const found = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' })
      .match(/"rofi[^"]*": \([^)]*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)/);
    return found && Number(found[1]) > 400 ? found : null;
  }, 'the menu');
  // and draws its list after that
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const [w, h, x, y] = menu.slice(1, 5).map(Number);
  grabScreen(join(folder, 'menu-entry.png'), { x, y, w, h });
} finally {
  for (const child of started) child.kill();
  await rm(prefix, { recursive: true, force: true });
}
console.log(`title-bar.png and menu-entry.png in ${folder}`);
