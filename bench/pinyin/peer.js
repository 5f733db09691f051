// Full pinyin of a file by the peer library, as its own accuracy check calls it: one syllable
// per Chinese character, separated by spaces. usage: node peer.js MODULE_DIR FILE
const { pinyin } = require(process.argv[2]);
const fs = require('fs');
process.stdout.write(pinyin(fs.readFileSync(process.argv[3], 'utf8'), { nonZh: 'consecutive' }));
