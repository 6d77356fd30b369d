# Writes the crafted scene files of this folder (run it here with python3): headers that ask for
# negative or enormous tables, and more indexed attributes than the tables hold.
decl = '<?xml version="1.0" ?>\n'
surplus_vex = ''.join(' vex%d="%d, 0, 0, 1"' % (i, i) for i in range(1, 41))
huge = (decl + '<geometry>\n'
        # indexed attributes before the trigger, then a negative count
        '    <curve vex1="9, 9, 9, 1" k="4" npts="-3" nknots="7" rational="false" vex2="1, 1, 1, 1" />\n'
        # a count past any memory
        '    <curve k="4" npts="2000000000" nknots="2000000004" rational="false" />\n'
        # two counts within an int whose product is not
        '    <surface npts="100000" mpts="100000" nknots_u="4" nknots_w="4" trim="false" />\n'
        '    <polymesh npts="3" nfaces="-1" usetexcoords="false" />\n'
        '    <polymesh npts="99999999" nfaces="1" usecolors="true" usetexcoords="true" />\n'
        # a sound curve of three vertices with forty vertex attributes and surplus weights and knots
        '    <curve k="4" npts="3" nknots="7" rational="true"' + surplus_vex +
        ''.join(' wex%d="0.5"' % i for i in range(1, 10)) + ''.join(' knx%d="%d"' % (i, i) for i in range(1, 12)) +
        ''.join(' kvx%d="1, 2, 3, 1"' % i for i in range(1, 12)) + ' />\n'
        # a surface of 2 x 2 with surplus vertices and weights
        '    <surface npts="2" mpts="2" nknots_u="4" nknots_w="4" trim="false"' +
        ''.join(' vex_%d_1="%d, 0, 0, 1"' % (i, i) for i in range(1, 10)) + ''.join(' wex_%d_1="2"' % i for i in range(1, 10)) +
        ''.join(' kux_%d="1"' % i for i in range(1, 9)) + ' />\n'
        # a mesh of two vertices, a face naming a third, surplus normals, colours and coordinates
        '    <polymesh npts="2" nfaces="2" usecolors="true" usetexcoords="true" v01="1, 0, 0, 1" v02="0, 1, 0, 1"'
        ' v03="0, 0, 1, 1" f01="0, 1, 1, 0" f02="0, 1, 2, 0" f03="1, 0, 0, 0"'
        + ''.join(' n%02d="0, 0, 1, 1"' % i for i in range(1, 6)) + ''.join(' c%02d="1, 0, 0, 1"' % i for i in range(1, 6))
        + ''.join(' t%02d="0.5, 0.5"' % i for i in range(1, 6)) + ' />\n'
        '</geometry>\n')
open('huge-counts.xob', 'w').write(huge)
