// Reads blobs with the storage service's own client library and prints what it makes of them, as JSON:
//   node blobform.cjs SERVICES_FOLDER '{"endpoint": ..., "account": ..., "key": ..., "blobs": [[container, name], ...]}'
// For each blob: its type, content type, length, the SHA-256 of what downloads, and its committed blocks; and the
// names that a listing of each container gives.
"use strict";
const path = require("path");
const crypto = require("crypto");
const sdk = require(path.join(process.argv[2], "node_modules", "@azure", "storage-blob"));

async function main() {
    const request = JSON.parse(process.argv[3]);
    const credential = new sdk.StorageSharedKeyCredential(request.account, request.key);
    const service = new sdk.BlobServiceClient(request.endpoint, credential);
    const answer = { blobs: [], listed: {} };
    for (const [container, name] of request.blobs) {
        const blob = service.getContainerClient(container).getBlockBlobClient(name);
        const properties = await blob.getProperties();
        const content = await blob.downloadToBuffer();
        const blocks = await blob.getBlockList("committed");
        answer.blobs.push({
            container,
            name,
            type: properties.blobType,
            contentType: properties.contentType,
            length: properties.contentLength,
            sha256: crypto.createHash("sha256").update(content).digest("hex"),
            blocks: blocks.committedBlocks.map((block) => block.size),
            copyStatus: properties.copyStatus || null,
        });
        if (!(container in answer.listed)) {
            answer.listed[container] = [];
            for await (const item of service.getContainerClient(container).listBlobsFlat())
                answer.listed[container].push(item.name);
        }
    }
    process.stdout.write(JSON.stringify(answer));
}

main().catch((error) => {
    process.stderr.write(String(error && error.stack ? error.stack : error) + "\n");
    process.exit(1);
});
