# Writes the site's sizes.json: the byte sizes of the big files the page loads, for its progress bar,
# since a server that sends a precompressed copy gives the compressed size or none.
#   cmake -DSITE=DIR -P write_sizes.cmake
file(SIZE ${SITE}/shows.wasm wasm_size)
file(SIZE ${SITE}/data.data data_size)
file(WRITE ${SITE}/sizes.json "{ \"shows.wasm\": ${wasm_size}, \"data.data\": ${data_size} }\n")
