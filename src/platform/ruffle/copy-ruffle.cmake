# Copies the npm package of Ruffle (FROM) into the Flash player's folder
# (TO), leaving out the source maps.
#   cmake -DFROM=<package> -DTO=<folder> -P copy-ruffle.cmake
file(COPY ${FROM}/ DESTINATION ${TO} PATTERN "*.map" EXCLUDE)
