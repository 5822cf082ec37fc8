// The browser's navigation backend, JavaScript side: Recast, Detour and the tile cache live in
// their own WebAssembly module (@recast-navigation/wasm), and these functions, imported by
// web_backend.cpp, drive them with values copied between the two modules' memories.
//
// The navigation module is loaded before main runs (recast_loader.js). Meshes are kept in a
// table by handle; obstacle refs, which that module gives as objects, in a table by number.
// Every output array handed to it is sized first: an empty one is written through a null
// pointer into its memory.

mergeInto(LibraryManager.library, {
    $SpookNav: {
        R: null,
        meshes: [null],  // by handle; 0 is none
        module: function () {
            if (!SpookNav.R) {
                SpookNav.R = Module['recastNavigationModule'];
                if (!SpookNav.R) throw new Error('the navigation module is not loaded');
                var R = SpookNav.R;
                var d = new R.Detour();
                SpookNav.st = {
                    failure: d.get_FAILURE() >>> 0,
                    partial: d.get_PARTIAL_RESULT() >>> 0,
                    bufferTooSmall: d.get_BUFFER_TOO_SMALL() >>> 0,
                    outOfMemory: d.get_OUT_OF_MEMORY() >>> 0,
                    magic: d.get_TILECACHE_MAGIC(),
                    version: d.get_TILECACHE_VERSION(),
                    walkableArea: d.get_TILECACHE_WALKABLE_AREA()
                };
                R.destroy(d);
                var rc = new R.Recast();
                SpookNav.nullArea = rc.get_NULL_AREA();
                R.destroy(rc);
                SpookNav.direct(R);
            }
            return SpookNav.R;
        },
        // The queries an agent makes every frame call the bindings' exported entry points
        // themselves, with pointers into that module's memory: no wrapper objects, no arrays
        // made per call, values read and written in place. That takes the layouts of its small
        // value types (Vec3 as three floats, the Refs as one value), checked here once.
        direct: function (R) {
            var need = function (name) {
                var f = R['_emscripten_bind_' + name];
                if (typeof f !== 'function') throw new Error('the navigation module has no ' + name);
                return f;
            };
            SpookNav.fn = {
                nearest: need('NavMeshQuery_findNearestPoly_6'),
                path: need('NavMeshQuery_findPath_7'),
                closest: need('NavMeshQuery_closestPointOnPoly_4'),
                straight: need('NavMeshQuery_findStraightPath_9'),
                move: need('NavMeshQuery_moveAlongSurface_7'),
                height: need('NavMeshQuery_getPolyHeight_3'),
                include: need('dtQueryFilter_setIncludeFlags_1'),
                sizeOf: {
                    UnsignedIntArray: need('UnsignedIntArray_get_size_0'),
                    FloatArray: need('FloatArray_get_size_0'),
                    UnsignedCharArray: need('UnsignedCharArray_get_size_0')
                },
                dataOf: {
                    UnsignedIntArray: need('UnsignedIntArray_getDataPointer_0'),
                    FloatArray: need('FloatArray_getDataPointer_0'),
                    UnsignedCharArray: need('UnsignedCharArray_getDataPointer_0')
                },
                setSize: need('UnsignedIntArray_set_size_1')
            };
            var v = new R.Vec3(1.5, -2.25, 3.125), u = new R.UnsignedIntRef();
            var f = new R.FloatRef(), n = new R.IntRef();
            u.set_value(0x89abcdef);
            f.set_value(-7.5);
            n.set_value(-12345);
            var at = v.ptr >> 2;
            var laidOut = R.HEAPF32[at] === 1.5 && R.HEAPF32[at + 1] === -2.25 &&
                          R.HEAPF32[at + 2] === 3.125 && R.HEAPU32[u.ptr >> 2] === 0x89abcdef &&
                          R.HEAPF32[f.ptr >> 2] === -7.5 && R.HEAP32[n.ptr >> 2] === -12345;
            [v, u, f, n].forEach(function (o) { R.destroy(o); });
            if (!laidOut) throw new Error('the navigation module\'s values are not laid out as expected');
            // Room for two input points, kept for the module's life.
            SpookNav.scratch = R._malloc(32);
        },
        // Our point at ptr into the scratch block's slot (0 or 1); returns its address there.
        putIn: function (slot, ptr) {
            var F = SpookNav.R.HEAPF32, to = (SpookNav.scratch >> 2) + slot * 3, i = ptr >> 2;
            F[to] = HEAPF32[i];
            F[to + 1] = HEAPF32[i + 1];
            F[to + 2] = HEAPF32[i + 2];
            return SpookNav.scratch + slot * 12;
        },
        // The Vec3 at that module's address into ours at ptr.
        getOut: function (theirs, ptr) {
            var F = SpookNav.R.HEAPF32, from = theirs >> 2, i = ptr >> 2;
            HEAPF32[i] = F[from];
            HEAPF32[i + 1] = F[from + 1];
            HEAPF32[i + 2] = F[from + 2];
        },
        // The filter's include flags, set only when they change.
        include: function (m, flags) {
            if (m.flags === flags) return;
            SpookNav.fn.include(m.filter.ptr, flags);
            m.flags = flags;
        },
        failed: function (status) {
            return ((status >>> 0) & SpookNav.st.failure) !== 0;
        },
        // A typed array of the other module's memory, refreshed (it may have grown).
        heap: function (name) {
            return SpookNav.R[name];
        },
        // Our 32-bit values [ptr, ptr + n) into a new array of the other module's.
        copyIn: function (Class, heapName, ours, ptr, n) {
            var a = new SpookNav.R[Class]();
            a.resize(Math.max(1, n));
            SpookNav.heap(heapName).set(ours.subarray(ptr >> 2, (ptr >> 2) + n),
                                        a.getDataPointer() >> 2);
            return a;
        },
        vec: function (ptr) {
            var i = ptr >> 2;
            return [HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2]];
        },
        mesh: function (handle) {
            var m = SpookNav.meshes[handle];
            if (!m) throw new Error('no navigation mesh ' + handle);
            return m;
        },
        // A reused array of that module's with at least n elements.
        sized: function (m, key, Class, n) {
            var a = m[key];
            if (!a) a = m[key] = new SpookNav.R[Class]();
            if (SpookNav.fn.sizeOf[Class](a.ptr) < n) a.resize(n);
            return a;
        },
        // The address of an array's elements (read each time: a call may move them).
        dataOf: function (Class, a) {
            return SpookNav.fn.dataOf[Class](a.ptr);
        },
        // n 32-bit words from that module's address to ours (a loop: the counts are small).
        wordsOut: function (theirs, ptr, n) {
            var U = SpookNav.R.HEAPU32, from = theirs >> 2, to = ptr >> 2;
            for (var i = 0; i < n; ++i) HEAPU32[to + i] = U[from + i];
        },
        // Our polygon refs into a reused array of the other module's, sized to them.
        polys: function (m, key, ptr, n) {
            var a = SpookNav.sized(m, key, 'UnsignedIntArray', n);
            var U = SpookNav.R.HEAPU32, to = SpookNav.dataOf('UnsignedIntArray', a) >> 2;
            for (var i = 0, from = ptr >> 2; i < n; ++i) U[to + i] = HEAPU32[from + i];
            SpookNav.fn.setSize(a.ptr, n);
            return a;
        },
        free: function (m) {
            var R = SpookNav.R;
            (m.obstacles || []).forEach(function (o) {
                if (o) R._free(o.cell);
            });
            ['query', 'navMesh', 'tileCache'].forEach(function (k) {
                if (m[k]) m[k].destroy();
            });
            ['allocator', 'compressor', 'process', 'filter', 'bakeFilter', 'nearestRef',
             'nearestPt', 'overPoly', 'closest', 'height', 'resultPos', 'countRef', 'pathArray',
             'straightArray', 'flagArray', 'refArray', 'visitedArray', 'corridorArray']
                .forEach(function (k) {
                    if (m[k]) R.destroy(m[k]);
                });
        }
    },

    // Bakes a tile-cache mesh as the desktop's backend does, step for step. boxes: each tile's
    // box with its border (min, max); plan: the BakePlan's floats and ints (web_backend.cpp
    // packs them). Returns a handle (> 0), or a negative step code; for a tile that ran out of
    // working memory -12, with its x and z in *tile.
    spook_nav_bake__deps: ['$SpookNav'],
    spook_nav_bake: function (vertsPtr, nverts, trisPtr, ntris, solidsPtr, nsolids, boxesPtr,
                              planF, planI, tilePtr) {
        var R = SpookNav.module();
        var st = SpookNav.st;
        var f = function (i) { return HEAPF32[(planF >> 2) + i]; };
        var n = function (i) { return HEAP32[(planI >> 2) + i]; };
        var cs = f(0), ch = f(1), radius = f(2), height = f(3), climb = f(4), slope = f(5);
        var bmin = [f(6), f(7), f(8)], tileWorld = f(9);
        var tilesX = n(0), tilesZ = n(1), walkableHeight = n(2), walkableClimb = n(3);
        var walkableRadius = n(4), border = n(5), maxTiles = n(6), tileBits = n(7);
        var tileBytes = n(8), tileCells = n(9), maxLayers = n(10), maxObstacles = n(11);
        var queryNodes = n(12);

        var m = {obstacles: [null], freeObstacles: []};
        var temps = [];
        var keep = function (o) { temps.push(o); return o; };
        var fail = function (code) {
            temps.forEach(function (o) { R.destroy(o); });
            SpookNav.free(m);
            return code;
        };

        var tcp = keep(new R.dtTileCacheParams());
        for (var i = 0; i < 3; ++i) tcp.set_orig(i, bmin[i]);
        tcp.set_cs(cs);
        tcp.set_ch(ch);
        tcp.set_width(tileCells);
        tcp.set_height(tileCells);
        tcp.set_walkableHeight(height);
        tcp.set_walkableRadius(radius);
        tcp.set_walkableClimb(climb);
        tcp.set_maxSimplificationError(1.3);
        tcp.set_maxTiles(maxTiles);
        tcp.set_maxObstacles(maxObstacles);
        m.allocator = new R.RecastLinearAllocator(tileBytes);
        m.compressor = new R.RecastFastLZCompressor();
        m.process = new R.TileCacheMeshProcess();
        // Every walkable polygon becomes area 0 with flag bit 0, so area masks select it.
        // The polygons' areas and flags are written through the parameters' own arrays (the
        // ones the library hands over beside them arrive as other pointers through the
        // bindings, and the bindings have no setters for them): dtNavMeshCreateParams starts
        // with verts, vertCount, polys, polyFlags, polyAreas, polyCount, 4 bytes each. The
        // getters check that reading.
        m.process.process = function (paramsPtr) {
            var params = R.wrapPointer(paramsPtr, R.dtNavMeshCreateParams);
            var words = SpookNav.heap('HEAPU32'), at = paramsPtr >> 2;
            var flagsPtr = words[at + 3], areasPtr = words[at + 4], count = words[at + 5];
            var bytes = SpookNav.heap('HEAPU8'), shorts = SpookNav.heap('HEAPU16');
            if (count !== params.get_polyCount() ||
                (count > 0 && bytes[areasPtr] !== params.get_polyAreas(0)))
                throw new Error('the tile parameters are not laid out as expected');
            for (var k = 0; k < count; ++k) {
                if (bytes[areasPtr + k] === st.walkableArea) bytes[areasPtr + k] = 0;
                var a = bytes[areasPtr + k];
                shorts[(flagsPtr >> 1) + k] = a < 16 ? (1 << a) : 0;
            }
        };
        m.tileCache = new R.TileCache();
        if (!m.tileCache.init(tcp, m.allocator, m.compressor, m.process)) return fail(-1);

        var np = keep(new R.dtNavMeshParams());
        for (i = 0; i < 3; ++i) np.set_orig(i, bmin[i]);
        np.set_tileWidth(tileWorld);
        np.set_tileHeight(tileWorld);
        np.set_maxTiles(1 << tileBits);
        np.set_maxPolys(1 << (22 - tileBits));
        m.navMesh = new R.NavMesh();
        if (!m.navMesh.initTiled(np)) return fail(-2);
        m.query = new R.NavMeshQuery();
        if (SpookNav.failed(m.query.init(m.navMesh, queryNodes))) return fail(-3);

        var rc = keep(new R.Recast());
        var ctx = keep(new R.rcContext());
        var verts = keep(SpookNav.copyIn('FloatArray', 'HEAPF32', HEAPF32, vertsPtr, nverts * 3));
        var tris = keep(SpookNav.copyIn('IntArray', 'HEAP32', HEAP32, trisPtr, ntris * 3));
        var areas = keep(new R.UnsignedCharArray());
        areas.resize(Math.max(1, ntris));
        var solid = keep(new R.FloatArray());
        solid.resize(12);
        var builder = keep(new R.DetourTileCacheBuilder());
        var header = keep(new R.dtTileCacheLayerHeader());
        var size = tileCells + border * 2;
        for (var ty = 0; ty < tilesZ; ++ty) {
            for (var tx = 0; tx < tilesX; ++tx) {
                // The tile's box with its border, worked out on our side in floats.
                var box = (boxesPtr >> 2) + (ty * tilesX + tx) * 6;
                var tmin = [HEAPF32[box], HEAPF32[box + 1], HEAPF32[box + 2]];
                var tmax = [HEAPF32[box + 3], HEAPF32[box + 4], HEAPF32[box + 5]];
                var hf = rc.allocHeightfield(), chf = rc.allocCompactHeightfield();
                var lset = rc.allocHeightfieldLayerSet();
                var done = function () {
                    rc.freeHeightfield(hf);
                    rc.freeCompactHeightfield(chf);
                    rc.freeHeightfieldLayerSet(lset);
                };
                if (!rc.createHeightfield(ctx, hf, size, size, tmin, tmax, cs, ch)) {
                    done();
                    return fail(-4);
                }
                if (ntris > 0) {
                    SpookNav.heap('HEAPU8').fill(0, areas.getDataPointer(),
                                                 areas.getDataPointer() + ntris);
                    rc.markWalkableTriangles(ctx, slope, verts, nverts, tris, ntris, areas);
                    if (!rc.rasterizeTriangles(ctx, verts, nverts, tris, areas, ntris, hf,
                                               walkableClimb)) {
                        done();
                        return fail(-5);
                    }
                }
                rc.filterLowHangingWalkableObstacles(ctx, walkableClimb, hf);
                rc.filterLedgeSpans(ctx, walkableHeight, walkableClimb, hf);
                rc.filterWalkableLowHeightSpans(ctx, walkableHeight, hf);
                if (!rc.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, hf, chf)) {
                    done();
                    return fail(-6);
                }
                // Solid tops first, then erosion, so edges keep the agent radius from them too.
                for (var s = 0; s < nsolids; ++s) {
                    // 4 corners (x, minY, z), then the lowest and highest height to mark.
                    var base = (solidsPtr >> 2) + s * 14;
                    SpookNav.heap('HEAPF32').set(HEAPF32.subarray(base, base + 12),
                                                 solid.getDataPointer() >> 2);
                    rc.markConvexPolyArea(ctx, solid, 4, HEAPF32[base + 12], HEAPF32[base + 13],
                                          SpookNav.nullArea, chf);
                }
                if (!rc.erodeWalkableArea(ctx, walkableRadius, chf)) {
                    done();
                    return fail(-7);
                }
                if (!rc.buildHeightfieldLayers(ctx, chf, border, walkableHeight, lset)) {
                    done();
                    return fail(-8);
                }
                var nlayers = Math.min(lset.get_nlayers(), maxLayers);
                for (var l = 0; l < nlayers; ++l) {
                    var layer = lset.get_layers(l);
                    header.set_magic(st.magic);
                    header.set_version(st.version);
                    header.set_tx(tx);
                    header.set_ty(ty);
                    header.set_tlayer(l);
                    for (i = 0; i < 3; ++i) {
                        header.set_bmin(i, layer.get_bmin(i));
                        header.set_bmax(i, layer.get_bmax(i));
                    }
                    header.set_width(layer.get_width());
                    header.set_height(layer.get_height());
                    header.set_minx(layer.get_minx());
                    header.set_maxx(layer.get_maxx());
                    header.set_miny(layer.get_miny());
                    header.set_maxy(layer.get_maxy());
                    header.set_hmin(layer.get_hmin());
                    header.set_hmax(layer.get_hmax());
                    var heights = rc.getHeightfieldLayerHeights(layer);
                    var lareas = rc.getHeightfieldLayerAreas(layer);
                    var cons = rc.getHeightfieldLayerCons(layer);
                    // The tile's data goes to the tile cache, which frees it: its wrapper is
                    // left to the collector, never destroyed.
                    var data = new R.UnsignedCharArray();
                    var bst = builder.buildTileCacheLayer(m.compressor, header, heights, lareas,
                                                          cons, data);
                    [heights, lareas, cons].forEach(function (o) { R.destroy(o); });
                    if (SpookNav.failed(bst)) {
                        done();
                        return fail(-9);
                    }
                    var added = m.tileCache.addTile(data, 1 /* free the data with the tile */);
                    var ast = added.get_status();
                    if (SpookNav.failed(ast)) {
                        data.free();
                        done();
                        return fail(-10);
                    }
                }
                done();
            }
        }
        for (ty = 0; ty < tilesZ; ++ty) {
            for (tx = 0; tx < tilesX; ++tx) {
                var bst2 = m.tileCache.buildNavMeshTilesAt(tx, ty, m.navMesh) >>> 0;
                if (SpookNav.failed(bst2)) {
                    if (bst2 & st.outOfMemory) {
                        HEAP32[tilePtr >> 2] = tx;
                        HEAP32[(tilePtr >> 2) + 1] = ty;
                        return fail(-12);
                    }
                    return fail(-11);
                }
            }
        }
        temps.forEach(function (o) { R.destroy(o); });
        m.filter = new R.dtQueryFilter();
        m.filter.setIncludeFlags(0xffff);
        m.flags = 0xffff;
        m.nearestRef = new R.UnsignedIntRef();
        m.nearestPt = new R.Vec3();
        m.overPoly = new R.BoolRef();
        m.closest = new R.Vec3();
        m.height = new R.FloatRef();
        m.resultPos = new R.Vec3();
        m.countRef = new R.IntRef();
        SpookNav.meshes.push(m);
        return SpookNav.meshes.length - 1;
    },

    spook_nav_free__deps: ['$SpookNav'],
    spook_nav_free: function (handle) {
        var m = SpookNav.meshes[handle];
        if (!m) return;
        SpookNav.free(m);
        SpookNav.meshes[handle] = null;
    },

    // Walks the tiles: what = 0 counts polygons; 1 hands each tile's counts and the summary's
    // words to spook_nav_hash_tile and spook_nav_hash_word; 2 each polygon edge to
    // spook_nav_edge (web_backend.cpp). Returns the polygon count.
    spook_nav_walk__deps: ['$SpookNav'],
    spook_nav_walk: function (handle, what, ctxPtr) {
        var R = SpookNav.module();
        var m = SpookNav.mesh(handle);
        var nav = m.navMesh, polys = 0;
        var word = function (w) { _spook_nav_hash_word(ctxPtr, w >>> 0); };
        var fbits = new Float32Array(1), ubits = new Uint32Array(fbits.buffer);
        var fword = function (x) { fbits[0] = x; word(ubits[0]); };
        var max = nav.getMaxTiles();
        for (var i = 0; i < max; ++i) {
            var t = nav.getTile(i);
            if (!t) continue;
            var hd = t.get_header();
            if (!hd || R.getPointer(hd) === 0) continue;
            var pc = hd.get_polyCount(), vc = hd.get_vertCount();
            polys += pc;
            if (what === 0) continue;
            if (what === 1) {
                _spook_nav_hash_tile(ctxPtr, pc, vc);
                [i, hd.get_x(), hd.get_y(), hd.get_layer(), pc, vc].forEach(word);
                for (var v = 0; v < vc * 3; ++v) fword(t.get_verts(v));
            }
            var base = nav.getPolyRefBase(t) >>> 0;
            for (var p = 0; p < pc; ++p) {
                var poly = t.get_polys(p);
                var n = poly.get_vertCount();
                if (what === 1) {
                    word((base | p) >>> 0);
                    word(n);
                    word(poly.get_flags());
                    word(poly.getArea());
                    for (var k = 0; k < n; ++k) {
                        word(poly.get_verts(k));
                        word(poly.get_neis(k));
                    }
                } else {
                    for (k = 0; k < n; ++k) {
                        var a = poly.get_verts(k) * 3, b = poly.get_verts((k + 1) % n) * 3;
                        _spook_nav_edge(ctxPtr, t.get_verts(a), t.get_verts(a + 1),
                                        t.get_verts(a + 2), t.get_verts(b), t.get_verts(b + 1),
                                        t.get_verts(b + 2));
                    }
                }
            }
        }
        return polys;
    },

    spook_nav_nearest__deps: ['$SpookNav'],
    spook_nav_nearest: function (handle, centerPtr, extentsPtr, flags, outPtr) {
        var m = SpookNav.mesh(handle), fn = SpookNav.fn;
        SpookNav.include(m, flags);
        var refPtr = m.nearestRef.ptr;
        SpookNav.R.HEAPU32[refPtr >> 2] = 0;
        fn.nearest(m.query.ptr, SpookNav.putIn(0, centerPtr), SpookNav.putIn(1, extentsPtr),
                   m.filter.ptr, refPtr, m.nearestPt.ptr, m.overPoly.ptr);
        var ref = SpookNav.R.HEAPU32[refPtr >> 2] >>> 0;
        if (ref) SpookNav.getOut(m.nearestPt.ptr, outPtr);
        return ref;
    },

    // Writes at most max polygons to pathPtr; returns the count, -1 on failure; *partial.
    spook_nav_find_path__deps: ['$SpookNav'],
    spook_nav_find_path: function (handle, start, end, startPtr, endPtr, pathPtr, max, partialPtr) {
        var m = SpookNav.mesh(handle), fn = SpookNav.fn;
        SpookNav.include(m, 0xffff);
        var path = SpookNav.sized(m, 'pathArray', 'UnsignedIntArray', max);
        fn.setSize(path.ptr, max);
        var st = fn.path(m.query.ptr, start >>> 0, end >>> 0, SpookNav.putIn(0, startPtr),
                         SpookNav.putIn(1, endPtr), m.filter.ptr, path.ptr, max) >>> 0;
        if (SpookNav.failed(st)) return -1;
        var count = Math.min(fn.sizeOf.UnsignedIntArray(path.ptr), max);
        SpookNav.wordsOut(SpookNav.dataOf('UnsignedIntArray', path), pathPtr, count);
        HEAP32[partialPtr >> 2] = (st & SpookNav.st.partial) ? 1 : 0;
        return count;
    },

    spook_nav_closest__deps: ['$SpookNav'],
    spook_nav_closest: function (handle, ref, posPtr, outPtr) {
        var m = SpookNav.mesh(handle);
        var st = SpookNav.fn.closest(m.query.ptr, ref >>> 0, SpookNav.putIn(0, posPtr),
                                     m.closest.ptr, m.overPoly.ptr) >>> 0;
        if (SpookNav.failed(st)) {
            var i = posPtr >> 2, o = outPtr >> 2;
            HEAPF32[o] = HEAPF32[i];
            HEAPF32[o + 1] = HEAPF32[i + 1];
            HEAPF32[o + 2] = HEAPF32[i + 2];
        } else {
            SpookNav.getOut(m.closest.ptr, outPtr);
        }
    },

    // Corners to pointsPtr (x, y, z), flagsPtr (bytes), refsPtr; returns their count.
    spook_nav_straight__deps: ['$SpookNav'],
    spook_nav_straight: function (handle, startPtr, endPtr, pathPtr, count, pointsPtr, flagsPtr,
                                  refsPtr, max) {
        var m = SpookNav.mesh(handle), R = SpookNav.R;
        var path = SpookNav.polys(m, 'corridorArray', pathPtr, count);
        var pts = SpookNav.sized(m, 'straightArray', 'FloatArray', max * 3);
        var flags = SpookNav.sized(m, 'flagArray', 'UnsignedCharArray', max);
        var refs = SpookNav.sized(m, 'refArray', 'UnsignedIntArray', max);
        var countPtr = m.countRef.ptr;
        R.HEAP32[countPtr >> 2] = 0;
        var st = SpookNav.fn.straight(m.query.ptr, SpookNav.putIn(0, startPtr),
                                      SpookNav.putIn(1, endPtr), path.ptr, pts.ptr, flags.ptr,
                                      refs.ptr, countPtr, max, 0) >>> 0;
        var n = R.HEAP32[countPtr >> 2];
        if (SpookNav.failed(st) || n <= 0) return 0;
        n = Math.min(n, max);
        SpookNav.wordsOut(SpookNav.dataOf('FloatArray', pts), pointsPtr, n * 3);
        SpookNav.wordsOut(SpookNav.dataOf('UnsignedIntArray', refs), refsPtr, n);
        var B = R.HEAPU8, from = SpookNav.dataOf('UnsignedCharArray', flags);
        for (var i = 0; i < n; ++i) HEAPU8[flagsPtr + i] = B[from + i];
        return n;
    },

    // Returns the visited count (to visitedPtr, first to last), -1 when the move cannot start.
    spook_nav_move__deps: ['$SpookNav'],
    spook_nav_move: function (handle, start, startPtr, endPtr, outPtr, visitedPtr, max) {
        var m = SpookNav.mesh(handle), fn = SpookNav.fn;
        SpookNav.include(m, 0xffff);
        var visited = SpookNav.sized(m, 'visitedArray', 'UnsignedIntArray', max);
        fn.setSize(visited.ptr, max);
        var st = fn.move(m.query.ptr, start >>> 0, SpookNav.putIn(0, startPtr),
                         SpookNav.putIn(1, endPtr), m.filter.ptr, m.resultPos.ptr, visited.ptr,
                         max) >>> 0;
        if (SpookNav.failed(st)) return -1;
        var n = Math.min(fn.sizeOf.UnsignedIntArray(visited.ptr), max);
        SpookNav.wordsOut(SpookNav.dataOf('UnsignedIntArray', visited), visitedPtr, n);
        SpookNav.getOut(m.resultPos.ptr, outPtr);
        return n;
    },

    spook_nav_height__deps: ['$SpookNav'],
    spook_nav_height: function (handle, ref, posPtr, heightPtr) {
        var m = SpookNav.mesh(handle);
        var st = SpookNav.fn.height(m.query.ptr, ref >>> 0, SpookNav.putIn(0, posPtr),
                                    m.height.ptr) >>> 0;
        if (SpookNav.failed(st)) return 0;
        HEAPF32[heightPtr >> 2] = SpookNav.R.HEAPF32[m.height.ptr >> 2];
        return 1;
    },

    // kind 0: a box (a = half extents, b = yaw in radians); 1: a cylinder (a[0] radius,
    // a[1] height). Returns the obstacle's number (> 0), 0 on failure; *full when the request
    // queue is full.
    spook_nav_add_obstacle__deps: ['$SpookNav'],
    spook_nav_add_obstacle: function (handle, kind, posPtr, aPtr, b, fullPtr) {
        var R = SpookNav.module();
        var m = SpookNav.mesh(handle);
        var pos = SpookNav.vec(posPtr), a = SpookNav.vec(aPtr);
        var p = new R.Vec3(pos[0], pos[1], pos[2]);
        var result;
        if (kind === 0) {
            var ext = new R.Vec3(a[0], a[1], a[2]);
            result = m.tileCache.addBoxObstacle(p, ext, b);
            R.destroy(ext);
        } else {
            result = m.tileCache.addCylinderObstacle(p, a[0], a[1]);
        }
        R.destroy(p);
        var st = result.get_status() >>> 0;
        HEAP32[fullPtr >> 2] = (st & SpookNav.st.bufferTooSmall) ? 1 : 0;
        if (SpookNav.failed(st)) return 0;
        // The result is one object the module reuses for every call: the ref is copied out
        // into memory of our own in that module, and handed back from there.
        var cell = R._malloc(4);
        var heap = SpookNav.heap('HEAPU32');
        heap[cell >> 2] = heap[R.getPointer(result.get_ref()) >> 2];
        var id = m.freeObstacles.length ? m.freeObstacles.pop() : m.obstacles.length;
        m.obstacles[id] = {ref: R.wrapPointer(cell, R.dtObstacleRef), cell: cell};
        return id;
    },

    spook_nav_remove_obstacle__deps: ['$SpookNav'],
    spook_nav_remove_obstacle: function (handle, id, fullPtr) {
        var R = SpookNav.module();
        var m = SpookNav.mesh(handle);
        var o = m.obstacles[id];
        HEAP32[fullPtr >> 2] = 0;
        if (!o) return;
        var st = m.tileCache.removeObstacle(o.ref) >>> 0;
        if (st & SpookNav.st.bufferTooSmall) {
            HEAP32[fullPtr >> 2] = 1;
            return;
        }
        R._free(o.cell);
        m.obstacles[id] = null;
        m.freeObstacles.push(id);
    },

    // One round of rebuilding cut tiles: 1 up to date, 0 more to do, -1 out of working memory.
    spook_nav_update__deps: ['$SpookNav'],
    spook_nav_update: function (handle) {
        var R = SpookNav.module();
        var m = SpookNav.mesh(handle);
        var result = m.tileCache.update(m.navMesh);
        var st = result.get_status() >>> 0, upToDate = result.get_upToDate();
        if (SpookNav.failed(st) && (st & SpookNav.st.outOfMemory)) return -1;
        return upToDate ? 1 : 0;
    }
});
