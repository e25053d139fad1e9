// An X display of its own for a bench run in the real window, unless DISPLAY names one.
// Resolves with the Xvfb process to end afterwards, or null.
import { existsSync } from 'node:fs';
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';

export async function startXvfb() {
  if (process.env.DISPLAY) return null;
  let n = 90;
  while (existsSync(`/tmp/.X11-unix/X${n}`)) n += 1;
  const xvfb = spawn('Xvfb', [`:${n}`, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  process.env.DISPLAY = `:${n}`;
  for (let i = 0; i < 50 && !existsSync(`/tmp/.X11-unix/X${n}`); i++) await sleep(100);
  return xvfb;
}
