// New builds of the page: the service worker that keeps the site offline, the notice that a new
// build is ready, and a reload that loses nothing typed.
//
// The worker of a new build waits until the page asks for it (web/sw.js.in), so the page's own
// build serves it until it reloads; the notice offers that reload. What the page shows (the
// fields' texts, the selector's item, the result and its working) is kept in the tab's session
// storage across the reload and put back as it was.

const KEPT = 'genlesme-kept';

// Puts back what the page showed before the notice's reload, if that is what loads now. The
// texts were in the fields already, so they stand as the field rules let them in. Gives
// whether anything was put back.
export function restoreKept(elements) {
  let kept = null;
  try {
    kept = JSON.parse(sessionStorage.getItem(KEPT));
    sessionStorage.removeItem(KEPT);
  } catch {
    return false; // no session storage (a privacy setting): nothing was kept either
  }
  if (kept === null) {
    return false;
  }
  for (const element of elements) {
    const state = kept[element.id];
    if (state === undefined) {
      continue;
    }
    if (element instanceof HTMLInputElement) {
      element.value = state.value;
      if (state.index !== undefined) {
        element.dataset.index = state.index;
      }
    } else {
      element.textContent = state.text;
    }
  }
  return true;
}

function keep(elements) {
  const kept = {};
  for (const element of elements) {
    kept[element.id] = element instanceof HTMLInputElement
      ? { value: element.value, index: element.dataset.index }
      : { text: element.textContent };
  }
  try {
    sessionStorage.setItem(KEPT, JSON.stringify(kept));
  } catch {
    // Without session storage the reload still brings the new build.
  }
}

// The notice: "a new version is ready", and a button that reloads into it.
function showNotice(reload) {
  let notice = document.getElementById('UpdateNotice');
  if (!notice) {
    notice = document.createElement('div');
    notice.id = 'UpdateNotice';
    notice.setAttribute('role', 'status');
    const text = document.createElement('p');
    text.textContent = 'Sayfanın yeni bir sürümü hazır.';
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'UpdateReload';
    button.textContent = 'Şimdi yenile';
    notice.append(text, button);
    document.body.append(notice);
  }
  notice.querySelector('button').onclick = reload;
}

// Registers the service worker once the page has loaded and its module has settled (so that
// filling the offline copy does not compete with the first result), and watches for new builds.
// `elements` are what the notice's reload keeps, `settled` the module's loading, and
// `moduleReady` tells whether the module is in.
export async function watchForUpdates(elements, settled, moduleReady) {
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
    keep(elements);
    window.location.reload();
  };
  // A new build is announced only to a page that a build's worker serves already: the first
  // install brings nothing new.
  const offer = (worker) => {
    if (!serviceWorker.controller) {
      return;
    }
    showNotice(() => {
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
      // Another tab's reload brought the new build in. This page has all it needs unless its
      // module was still loading, which must not mix two builds' files: then it reloads at once.
      if (moduleReady()) {
        showNotice(reload);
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
