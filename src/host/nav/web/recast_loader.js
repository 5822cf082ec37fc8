// Loads the navigation module (@recast-navigation/wasm) before main runs: the page or a
// test may hand it over already loaded as Module.recastNavigationModule, or say where its
// script is with Module.recastNavigationUrl (by default recast-navigation.wasm.js beside the
// page, which fetches its .wasm from beside itself; under Node, whose fetch cannot read
// files, the -compat build with the WebAssembly inside).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    if (Module['recastNavigationModule']) return;
    addRunDependency('recast-navigation');
    var url = Module['recastNavigationUrl'] || 'recast-navigation.wasm.js';
    // A page resolves it against its own address (a bare name is no module specifier).
    if (typeof location !== 'undefined') url = new URL(url, location.href).href;
    // Through a function so that the tools that rewrite this script leave the import alone.
    var load = new Function('url', 'return import(url)');
    load(url).then(function (m) {
        return m['default']();
    }).then(function (recast) {
        Module['recastNavigationModule'] = recast;
        removeRunDependency('recast-navigation');
    }, function (e) {
        abort('the navigation module could not be loaded from ' + url + ': ' + e);
    });
});
