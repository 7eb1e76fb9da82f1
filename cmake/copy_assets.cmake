# cmake -DSRC=dir -DDST=dir -P copy_assets.cmake: copies the game's asset files (not programs).
file(GLOB files ${SRC}/*.png ${SRC}/*.wav ${SRC}/*.mp3 ${SRC}/hc.txt)
if(NOT files)
  message(FATAL_ERROR "no assets in ${SRC}: build the host preset first")
endif()
file(COPY ${files} DESTINATION ${DST})
