// Linked in with --pre-js by the browser build: web requests through the browser's fetch,
// for BrowserFetch.cpp. Each request is an entry the program polls once a frame; nothing
// calls back into the program, so a reply never arrives in the middle of a frame.
// Redirects are not followed and no cookies go out, as natively.
(function () {
  var entries = {};
  var next = 1;

  // Entry kinds, the same numbers as BrowserFetch::Kind.
  var REPLY = 0, CONNECTION = 1, TOO_LARGE = 2, REDIRECT = 3;

  function finish(entry, kind, error) {
    if (entry.kind >= 0) return;
    clearTimeout(entry.timer);
    entry.kind = kind;
    entry.error = error || "";
  }

  function joined(parts, total) {
    var all = new Uint8Array(total), at = 0;
    parts.forEach(function (p) { all.set(p, at); at += p.length; });
    return all;
  }

  // Reads the reply in pieces, so one larger than the limit is dropped as it passes it.
  function readBody(entry, response, maxBytes) {
    var reader = response.body.getReader(), parts = [], total = 0;
    function pump() {
      return reader.read().then(function (piece) {
        if (piece.done) {
          entry.body = joined(parts, total);
          return finish(entry, REPLY);
        }
        total += piece.value.length;
        if (total > maxBytes) {
          entry.controller.abort();
          return finish(entry, TOO_LARGE);
        }
        parts.push(piece.value);
        return pump();
      });
    }
    return pump();
  }

  // headerPairs: [name, value, name, value, ...].
  function start(url, body, headerPairs, timeoutMs, maxBytes) {
    var id = next++;
    var entry = entries[id] = { kind: -1, status: 0, statusText: "", body: new Uint8Array(0), error: "",
                                controller: new AbortController(), timedOut: false };
    entry.timer = setTimeout(function () { entry.timedOut = true; entry.controller.abort(); }, timeoutMs);
    var headers = new Headers();
    for (var i = 0; i + 1 < headerPairs.length; i += 2) {
      // The browser sets some headers itself (User-Agent, for one) and refuses them here.
      try { headers.set(headerPairs[i], headerPairs[i + 1]); } catch (e) { /* left to the browser */ }
    }
    // Only http and https, as libcurl is told natively: fetch would also answer data: and
    // blob: addresses from inside the browser.
    var scheme = /^([a-z][a-z0-9+.-]*):/i.exec(url);
    if (!scheme || !/^https?$/i.test(scheme[1])) {
      finish(entry, CONNECTION, "Only http and https addresses are sent (" + url.slice(0, 40) + ")");
      return id;
    }
    var request;
    try {
      request = fetch(url, { method: "POST", body: body, headers: headers, redirect: "manual", credentials: "omit",
                             cache: "no-store", signal: entry.controller.signal });
    } catch (e) {
      finish(entry, CONNECTION, "The browser refused the request (" + e.message + ")");
      return id;
    }
    request.then(function (response) {
      if (response.type === "opaqueredirect") return finish(entry, REDIRECT, "The server answered with a redirect, which is not followed");
      entry.status = response.status;
      entry.statusText = response.statusText;
      var announced = Number(response.headers.get("Content-Length"));
      if (announced > maxBytes) {
        entry.controller.abort();
        return finish(entry, TOO_LARGE);
      }
      if (!response.body) return finish(entry, REPLY);
      return readBody(entry, response, maxBytes);
    }).catch(function (e) {
      if (entry.timedOut) return finish(entry, CONNECTION, "The request took longer than " + timeoutMs + " ms");
      // The browser says no more than this for a refused connection, an unknown host or a
      // server that does not allow this page's origin (CORS).
      finish(entry, CONNECTION, "The browser could not reach the server (" + (e && e.message || e) + ")");
    });
    return id;
  }

  function cancel(id) {
    var entry = entries[id];
    if (!entry) return;
    delete entries[id];
    clearTimeout(entry.timer);
    if (entry.kind < 0) entry.controller.abort();
  }

  Module["towerbirdFetch"] = {
    start: start,
    entry: function (id) { return entries[id]; },
    cancel: cancel,
    inFlight: function () { return Object.keys(entries).length; }
  };
})();
