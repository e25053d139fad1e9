// A private home for a window test: a downloads folder named as on a French desktop, which
// the window finds through the user-dirs.dirs of XDG_CONFIG_HOME (`env`, for startDriver).
import { mkdir, mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function downloadsHome() {
  const home = await mkdtemp(join(tmpdir(), 'lexivo-home-'));
  const folder = join(home, 'Téléchargements');
  await mkdir(join(home, 'config'));
  await mkdir(folder);
  await writeFile(join(home, 'config', 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${folder}"\n`);
  return { home, folder, env: { XDG_CONFIG_HOME: join(home, 'config') } };
}
