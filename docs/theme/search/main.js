// The guide's search runs in the page itself, so that it works for a guide
// opened from files (file://) as well as for a served one: a browser refuses
// both a worker and a request for search_index.json to a page opened from
// files, but runs scripts. So lunr.js and the index (search_index.js, which
// scripts/guide writes beside MkDocs' search_index.json) are loaded as
// scripts. If the browser refuses even those, the search box says so.
(function () {
  var input = document.getElementById('mkdocs-search-query');
  var results = document.getElementById('mkdocs-search-results');
  var index = null;
  var documents = {};

  function joinUrl(base, path) {
    if (path.substring(0, 1) === '/') return path;
    if (base.substring(base.length - 1) === '/') return base + path;
    return base + '/' + path;
  }

  function escapeHtml(value) {
    return value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  function show(found) {
    while (results.firstChild) results.removeChild(results.firstChild);
    if (found.length === 0) {
      results.insertAdjacentHTML('beforeend', '<p>' + escapeHtml(results.getAttribute('data-no-results-text') || 'No results found') + '</p>');
      return;
    }
    found.forEach(function (doc) {
      results.insertAdjacentHTML('beforeend', '<article><h3><a href="' + escapeHtml(joinUrl(base_url, doc.location)) + '">' +
        escapeHtml(doc.title) + '</a></h3><p>' + escapeHtml(doc.text.substring(0, 200)) + '</p></article>');
    });
  }

  function search() {
    var query = input.value.trim();
    if (query.length < 3) {
      show([]);
      return;
    }
    var found = [];
    try {
      index.search(query).forEach(function (hit) { found.push(documents[hit.ref]); });
    } catch (e) {
      // A query lunr cannot parse (a lone "+", a trailing ":") finds nothing.
    }
    show(found);
  }

  function unavailable() {
    input.disabled = true;
    input.value = '';
    input.placeholder = 'Search is off: this browser runs no scripts from files here. Serve the folder (python3 -m http.server) to search.';
    input.title = input.placeholder;
  }

  function load(path, next) {
    var script = document.createElement('script');
    script.src = joinUrl(base_url, path);
    script.onload = next;
    script.onerror = unavailable;
    document.body.appendChild(script);
  }

  function build() {
    var data = window.corvellaSearchIndex;
    if (!data || typeof lunr === 'undefined') {
      unavailable();
      return;
    }
    index = lunr(function () {
      this.field('title');
      this.field('text');
      this.ref('location');
      data.docs.forEach(function (doc) {
        this.add(doc);
        documents[doc.location] = doc;
      }, this);
    });
    input.addEventListener('keyup', search);
    input.setAttribute('data-ready', 'yes');
    var term = new URLSearchParams(window.location.search).get('q');
    if (term) {
      input.value = term;
      search();
    }
  }

  if (input && results) load('search/lunr.js', function () { load('search/search_index.js', build); });
})();
