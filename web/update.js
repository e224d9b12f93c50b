// New builds of the page: the service worker that keeps the site offline, the notice that a new
// build is ready, and a reload that loses nothing typed. A new build's worker waits until the
// page asks for it (web/sw.js.in), so the page's own build serves it until the notice's reload,
// across which the history entry's state keeps what the page shows (kept.js). Loaded after the
// page's first result, with the other later parts (later.js).
import { keep } from './kept.js';

// Registers the service worker once the page has loaded and its module has settled
// (`settled`), so that filling the offline copy does not compete with the first result, and
// watches for new builds; `state`: the page's state, which says that one is ready and which
// the reload keeps.
export async function watchForUpdates({ state, settled }) {
  if (!('serviceWorker' in navigator)) {
    return;
  }
  if (document.readyState !== 'complete') {
    await new Promise((resolve) => window.addEventListener('load', resolve, { once: true }));
  }
  await settled;
  const { serviceWorker } = navigator;
  let registration;
  try {
    registration = await serviceWorker.register('sw.js');
  } catch (failure) {
    // No worker (a server without sw.js, a browser that refuses it): the page works, only not
    // offline.
    console.warn(failure);
    return;
  }
  let reloading = false;
  const reload = () => {
    reloading = true;
    keep(state);
    window.location.reload();
  };
  // A new build is announced only to a page that a build's worker serves already: the first
  // install brings nothing new.
  const offer = (worker) => {
    if (!serviceWorker.controller) {
      return;
    }
    state.updateReady(() => {
      if (worker.state === 'installed') {
        reloading = true;
        worker.postMessage('activate'); // the reload follows on the change of worker
      } else {
        reload();
      }
    });
  };
  const follow = (worker) => {
    const check = () => {
      if (worker.state === 'installed') {
        offer(worker);
      }
    };
    check();
    worker.addEventListener('statechange', check);
  };
  let controlled = serviceWorker.controller !== null;
  serviceWorker.addEventListener('controllerchange', () => {
    if (reloading) {
      reload();
    } else if (controlled) {
      // Another tab's reload brought the new build in; a page whose module is still loading
      // reloads at once, as it must not mix two builds' files.
      if (state.module.status === 'ready') {
        state.updateReady(reload);
      } else {
        reload();
      }
    }
    controlled = true;
  });
  if (registration.waiting) {
    offer(registration.waiting);
  }
  if (registration.installing) {
    follow(registration.installing);
  }
  registration.addEventListener('updatefound', () => {
    if (registration.installing) {
      follow(registration.installing);
    }
  });
  // A phone keeps a tab for days: look for a new build whenever the page is shown again.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') {
      registration.update().catch(() => {});
    }
  });
}
