// Writes the WAM's thumbnail: the plug-in's face as its own painters paint it in the engine
// module, frozen in a lively state, at half the scene's size (each pixel the mean of four).
// usage: node make-thumbnail.mjs ENGINE.wasm OUT.png
import { readFileSync, writeFileSync } from "node:fs";
import { deflateSync } from "node:zlib";
import { instantiateEngine } from "../../web/site/app/engine-core.js";
import { Face } from "../../web/site/app/face.js";

const thumbnailState = { chazi: 35, shangtou: 80, level: 0.7, phase: 30 };

const [enginePath, outPath] = process.argv.slice(2);
const exports = instantiateEngine(new WebAssembly.Module(readFileSync(enginePath)));
const face = new Face(exports, 1);
const { chazi, shangtou, level, phase } = thumbnailState;
face.freeze(chazi, shangtou, level, phase);
face.paint();
const pixels = face.pixels();
const [width, height] = [face.width / 2, face.height / 2];

// PNG rows, each led by filter type 0, of RGBA pixels averaged over 2 x 2, rounded half up.
const rows = Buffer.alloc(height * (1 + width * 4));
for (let y = 0; y < height; ++y)
  for (let x = 0; x < width; ++x)
    for (let c = 0; c < 4; ++c) {
      const at = (dx, dy) => pixels[((2 * y + dy) * face.width + 2 * x + dx) * 4 + c];
      rows[y * (1 + width * 4) + 1 + x * 4 + c] = (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) >> 2;
    }

const crcTable = Array.from({ length: 256 }, (_, n) => {
  for (let k = 0; k < 8; ++k) n = n & 1 ? 0xedb88320 ^ (n >>> 1) : n >>> 1;
  return n >>> 0;
});
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header.set([8, 6, 0, 0, 0], 8); // 8 bits per channel, RGBA, no interlace
writeFileSync(
  outPath,
  Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]),
);
