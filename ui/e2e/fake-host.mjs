// A stand-in for the shell's invoke entry, injected before the document runs, so the
// page behaves as inside the host. It records every call (database texts by length)
// and keeps saved databases per profile for load_database.
export function installFakeHost(page, { failing = false } = {}) {
  return page.addInitScript((failing) => {
    const calls = [];
    const files = {};
    window.__hostCalls = calls;
    window.__LX_HOST__ = Object.freeze({
      invoke(command, args) {
        const { dataJson, ...rest } = args ?? {};
        calls.push({ command, ...rest, ...(dataJson === undefined ? {} : { dataJson: dataJson.length > 4096 ? `<${dataJson.length} chars>` : dataJson }) });
        if (failing) return Promise.reject('Cannot write database: Read-only file system');
        if (command === 'save_database') files[args.profileId] = dataJson;
        if (command === 'load_database') return Promise.resolve(files[args.profileId] ?? null);
        return Promise.resolve(true);
      },
    });
  }, failing);
}
